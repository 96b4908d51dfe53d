// Feeds arbitrary bytes to the network packet reader and to a session as packets from the other
// peer, as a hostile or broken peer would send them. A packet the reader accepts must be written
// back byte for byte (the form has one spelling per message); a refused one must say why; and
// the session must survive anything, with every view it knows still alive and numbered alike.
//
// Given a corpus folder, the first run seeds it with a valid call of every argument type and a
// networked creation.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "corpus_seeding.hpp"
#include "engine/core/host.hpp"
#include "engine/core/log.hpp"
#include "engine/net/net_packet.hpp"
#include "engine/net/network_behaviour.hpp"
#include "engine/net/network_session.hpp"
#include "engine/net/network_view.hpp"

namespace {

using engine::NetValue;
using engine::NetValueList;

// Aborts instead of returning an error, so the fuzzer keeps the input that broke the rule, and the
// check still works in builds without asserts.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// This peer is actor 2; actor 1 sends everything.
class TwoPeerTransport : public engine::NetworkTransport {
public:
    bool isOffline() const override { return false; }
    // The seeded views carry ids made for actor 1, so a local actor of 2 is what makes the isMine
    // check at the end mean something.
    int localActor() const override { return 2; }
    std::vector<int> actors() const override { return {1, 2}; }
    int masterActor() const override { return 1; }
    void SendToOthers(std::span<const uint8_t>) override {}
    void PublishRoomProperties(const engine::RoomProperties&) override {}
    // Delivers nothing: packets reach the session only through the direct Receive calls below.
    void Poll(const Deliver&) override {}
};

// The signatures between them take no arguments, an integer, floats, a string with a bool, a list,
// and a vector with a colour, so calls of each shape have a method to land on.
class Target : public engine::NetworkBehaviour {
public:
    void DeclareRemoteMethods(engine::RemoteMethodTable& table) override {
        table.Add("Ragdoll", *this, &Target::None);
        table.Add("LoadRandomNetworkLevel", *this, &Target::Int);
        table.Add("AimAt", *this, &Target::Floats);
        table.Add("DropItem", *this, &Target::NameAndArm);
        table.Add("Damage", *this, &Target::List);
        table.Add("Paint", *this, &Target::Paint);
    }
    void None() {}
    void Int(int32_t) {}
    void Floats(float, float) {}
    void NameAndArm(std::string_view, bool) {}
    void List(const NetValueList& info) {
        // As a limb reads it: every entry is optional and may have any type.
        if (!info.empty()) (void)info[0].Or(0.0f);
    }
    void Paint(engine::Vec2, engine::Color) {}
};

// Any name but "Character" gives null, so a creation packet with an arbitrary name also takes the
// session through a failed build.
engine::GameObject* BuildCharacter(engine::Host& host, std::string_view name, engine::Vec2 at,
                                   float rotation) {
    if (name != "Character") return nullptr;
    // Lives until the function returns, so it spans both objects, their components and the final
    // placement.
    engine::Host::ActivationBatch batch(host);
    engine::GameObject& root = host.CreateObject("Character");
    root.AddComponent<engine::NetworkView>();
    root.AddComponent<Target>();
    engine::GameObject& arm = host.CreateObject("Arm", &root.transform());
    arm.AddComponent<engine::NetworkView>();
    arm.AddComponent<Target>();
    root.transform().SetPositionAndRotation(at, rotation);
    return &root;
}

// Carries two view ids because BuildCharacter adds two views, one on the root and one on the arm.
// Adding a view there means adding an id here and changing the expected count of 2 below.
const engine::InstantiationMessage kCharacter{
    "Character",
    {1, 0},
    0,
    0,
    {engine::MakeViewId(1, 1), engine::MakeViewId(1, 2)},
    {NetValue(3), NetValue(7), NetValue(-1), NetValue(0), NetValue(2), NetValue(5), NetValue(0.9f),
     NetValue(0.1f), NetValue(0.2f)}};

void WriteSeed(const std::filesystem::path& file, const engine::PacketWriteResult& packet) {
    // A file already in the corpus is kept, so a changed seed needs a new name or the old file
    // removed. A packet the writer refuses leaves no file.
    if (!packet.ok() || std::filesystem::exists(file)) return;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(packet.bytes.data()),
               static_cast<std::streamsize>(packet.bytes.size()));
}

void SeedCorpus(const std::filesystem::path& folder) {
    const engine::ViewId root = engine::MakeViewId(1, 1);
    WriteSeed(folder / "seed-creation", engine::WritePacket(kCharacter));
    WriteSeed(folder / "seed-none", engine::WritePacket(engine::RemoteCall{root, "Ragdoll", {}}));
    WriteSeed(folder / "seed-int", engine::WritePacket(engine::RemoteCall{
                                       root, "LoadRandomNetworkLevel", {NetValue(5)}}));
    WriteSeed(folder / "seed-floats", engine::WritePacket(engine::RemoteCall{
                                          root + 1, "AimAt", {NetValue(0.5f), NetValue(0.25f)}}));
    WriteSeed(folder / "seed-string-bool",
              engine::WritePacket(
                  engine::RemoteCall{root, "DropItem", {NetValue("Bow"), NetValue(true)}}));
    // The outer braces are the argument list and hold one value, itself a list of three. Without
    // the inner NetValueList the call would carry three separate arguments, which Target::List
    // does not take.
    WriteSeed(folder / "seed-list",
              engine::WritePacket(engine::RemoteCall{
                  root,
                  "Damage",
                  {NetValue(NetValueList{NetValue(30.0f), NetValue(false), NetValue(true)})}}));
    WriteSeed(folder / "seed-vector-colour",
              engine::WritePacket(engine::RemoteCall{
                  root, "Paint", {NetValue(engine::Vec2{1, 2}), NetValue(engine::Color{})}}));
}

}  // namespace

// The fuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return fuzz::InitializeWithSeeds(argc, argv, SeedCorpus);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    const engine::PacketReadResult read = engine::ReadPacket(input);
    if (read.ok()) {
        // An accepted message must be one of the two packet kinds. If it were neither, std::get
        // would throw and end the run, which also reports the input.
        const engine::PacketWriteResult written =
            std::holds_alternative<engine::RemoteCall>(read.message)
                ? engine::WritePacket(std::get<engine::RemoteCall>(read.message))
                : engine::WritePacket(std::get<engine::InstantiationMessage>(read.message));
        Check(written.ok(), "the writer refused what the reader accepted");
        // The form with four iterators compares lengths too, so an accepted packet with one stray
        // byte at its end fails here.
        Check(std::equal(written.bytes.begin(), written.bytes.end(), input.begin(), input.end()),
              "a packet changed through the reader and the writer");
    } else {
        Check(!read.error.empty(), "a refused packet without a reason");
        Check(std::holds_alternative<std::monostate>(read.message),
              "a refused packet kept a message");
    }

    // The host and session are new for each input, so a failure does not depend on the views or
    // objects left by an earlier one.
    engine::Host host;
    auto& session = host.AddService(
        std::make_unique<engine::NetworkSession>(host, std::make_unique<TwoPeerTransport>()));
    session.SetInstantiator(BuildCharacter);
    // The valid creation goes first, so that a call in the input can find live views 1 and 2 of
    // actor 1 to act on.
    session.Receive(1, engine::WritePacket(kCharacter).bytes);
    Check(session.viewCount() == 2, "the seeded character did not arrive");
    // Delivered even when the reader refused it above, since the session has to cope with those
    // bytes as well.
    session.Receive(1, input);
    host.Frame(0.02);
    // Only the two seeded views are looked up. The total is not compared again, because an input
    // that is itself a valid creation may add more.
    for (auto id : {engine::MakeViewId(1, 1), engine::MakeViewId(1, 2)}) {
        const engine::NetworkView* view = session.FindView(id);
        Check(view && view->viewId() == id && !view->isMine(), "a packet disturbed a live view");
    }
    return 0;
}
