#include "game/trace/trace.hpp"

#include "engine/core/host.hpp"

namespace Brawlmere {

namespace {

// A name that is not there is null, not an empty string.
engine::TraceValue NameOrNull(std::string_view name) {
    if (name.empty()) return nullptr;
    return name;
}

}  // namespace

std::string_view FighterSideName(FighterSide side) {
    return side == FighterSide::Right ? "right" : "left";
}

std::unique_ptr<Trace> Trace::Open(engine::Host& host, const std::filesystem::path& file,
                                   std::string* error) {
    auto writer = engine::TraceWriter::Open(file, error);
    if (!writer) return nullptr;
    return std::unique_ptr<Trace>(new Trace(host, std::move(writer)));
}

Trace::Trace(engine::Host& host, std::unique_ptr<engine::TraceWriter> writer)
    : host_(host), writer_(std::move(writer)) {
    current_ = this;
    // Straight from the host, so the loads before the managers exist are in the trace too, and
    // each comes before what the game does on hearing of it.
    sceneLoadedSubscription_ = host_.scenes.sceneLoaded.Subscribe(
        [](const engine::Scene& scene) { SceneLoaded(scene.buildIndex, scene.name); });
}

Trace::~Trace() {
    host_.scenes.sceneLoaded.Unsubscribe(sceneLoadedSubscription_);
    if (current_ == this) current_ = nullptr;
    Close();
}

bool Trace::Close() {
    if (current_ == this) current_ = nullptr;
    return writer_->Close();
}

void Trace::Append(std::string_view event, std::initializer_list<engine::TraceField> fields) {
    writer_->Write(host_.time.frameCount, event, fields);
}

void Trace::Start(uint32_t seed, std::optional<double> fixedDt, std::string_view version) {
    if (!current_) return;
    Write("start", {{"seed", seed},
                    {"fixed_dt", fixedDt ? engine::TraceValue(*fixedDt) : nullptr},
                    {"version", version}});
}

void Trace::SceneLoaded(int index, std::string_view name) {
    Write("scene_loaded", {{"index", index}, {"name", name}});
}

void Trace::CharacterBuilt(const CharacterBuiltTrace& built) {
    if (!current_) return;
    const auto items = nlohmann::ordered_json::array({NameOrNull(built.backItem).ToJson(),
                                                      NameOrNull(built.frontItem).ToJson(),
                                                      NameOrNull(built.holsterItem).ToJson()});
    const nlohmann::ordered_json fields = {{"character", FighterSideName(built.character)},
                                           {"name", built.name},
                                           {"player", built.player},
                                           {"pose", built.pose},
                                           {"skin", built.skin},
                                           {"material", built.material},
                                           {"gem_limb", NameOrNull(built.gemLimb).ToJson()},
                                           {"items", items}};
    current_->writer_->Write(current_->host_.time.frameCount, "character_built", fields);
}

void Trace::Ragdoll(FighterSide character) {
    Write("ragdoll", {{"character", FighterSideName(character)}});
}

void Trace::Jump(FighterSide character) {
    Write("jump", {{"character", FighterSideName(character)}});
}

void Trace::LimbDamaged(FighterSide character, std::string_view limb, float damage, float health) {
    Write("limb_damaged", {{"character", FighterSideName(character)},
                           {"limb", limb},
                           {"damage", damage},
                           {"health", health}});
}

void Trace::LimbBroken(FighterSide character, std::string_view limb) {
    Write("limb_broken", {{"character", FighterSideName(character)}, {"limb", limb}});
}

void Trace::Defeat(FighterSide character) {
    Write("defeat", {{"character", FighterSideName(character)}});
}

void Trace::Goal(std::string_view record, int price) {
    Write("goal", {{"record", record}, {"price", price}});
}

void Trace::Unlocked(std::string_view record, int souls) {
    Write("unlocked", {{"record", record}, {"souls", souls}});
}

void Trace::Quit() {
    Write("quit");
}

}  // namespace Brawlmere
