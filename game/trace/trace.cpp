/*
 * Turns game events into trace lines, each stamped with the host's current frame count. Flat
 * events go through Write, which drops them once the trace is closed; fighter events go through
 * WriteFighter, which adds ownership when the side's owner is known. Events with nested arrays
 * build their JSON here and hand it straight to the writer. Scene loads and UI clicks arrive
 * through subscriptions made in the constructor, the rest by direct calls. The owner table ties
 * calls together: SetFighterOwner fills it, SceneLoaded clears it and fighter events read it.
 */
#include "game/trace/trace.hpp"

#include "engine/core/host.hpp"
#include "engine/ui/click_events.hpp"
#include "engine/ui/selectable.hpp"

namespace Brawlmere {

namespace {

// A name that is not there is null, not an empty string.
engine::TraceValue NameOrNull(std::string_view name) {
    if (name.empty()) return nullptr;
    return name;
}

}  // namespace

// Returns views of string literals, so the result stays valid for the whole run.
std::string_view FighterSideName(FighterSide side) {
    return side == FighterSide::Right ? "right" : "left";
}

std::unique_ptr<Trace> Trace::Open(engine::Host& host, const std::filesystem::path& file,
                                   std::string* error) {
    // The file is opened before a Trace exists, so a failure returns null with nothing subscribed
    // to the host.
    auto writer = engine::TraceWriter::Open(file, error);
    if (!writer) return nullptr;
    // The constructor is private, which puts it out of reach of std::make_unique; hence the plain
    // new.
    return std::unique_ptr<Trace>(new Trace(host, std::move(writer)));
}

// Both handlers capture this, so the object has to stay at one address for as long as it lives;
// Open hands it out by unique_ptr.
Trace::Trace(engine::Host& host, std::unique_ptr<engine::TraceWriter> writer)
    : host_(host), writer_(std::move(writer)) {
    // Straight from the host, so the loads before the managers exist are in the trace too, and
    // each comes before what the game does on hearing of it.
    sceneLoadedSubscription_ = host_.scenes.sceneLoaded.Subscribe(
        [this](const engine::Scene& scene) { SceneLoaded(scene.buildIndex, scene.name); });
    engine::ClickEvents::Of(host_).clicked.Subscribe(
        [this, life = std::weak_ptr<const bool>(life_)](const engine::Selectable& control) {
            // The token is tested before this is used: a click raised after the trace is destroyed
            // finds it expired and touches no member.
            if (!life.expired()) UiClicked(control.gameObject().name());
        });
}

Trace* Trace::Of(const engine::Host& host) {
    return host.GetService<Trace>();
}

// Unsubscribes through host_, so the host's scenes must still exist when the trace is destroyed.
Trace::~Trace() {
    host_.scenes.sceneLoaded.Unsubscribe(sceneLoadedSubscription_);
    Close();
}

// Clears open_ first, so that event calls from here on stop at their check and do not reach a
// closed writer. The destructor calls this again after an explicit Close, so the writer has to
// accept being closed twice.
bool Trace::Close() {
    open_ = false;
    return writer_->Close();
}

// Does not test open_ itself: Write and WriteFighter do so before calling, and a new caller must
// too.
void Trace::Append(std::string_view event, std::initializer_list<engine::TraceField> fields) {
    writer_->Write(host_.time.frameCount, event, fields);
}

void Trace::Start(uint32_t seed, std::optional<double> fixedDt, std::string_view version) {
    // Write tests open_ as well, but its field list is built before the call; returning here
    // spares that work on a closed trace.
    if (!open_) return;
    Write("start", {{"seed", seed},
                    {"fixed_dt", fixedDt ? engine::TraceValue(*fixedDt) : nullptr},
                    {"version", version}});
}

void Trace::SceneLoaded(int index, std::string_view name) {
    // Left and right are reused by the next scene's fighters, so an owner kept from the last scene
    // would be written on the wrong ones. An owner therefore has to be set after the load and
    // before the events that should carry it.
    fighterOwners_ = {};
    Write("scene_loaded", {{"index", index}, {"name", name}});
}

void Trace::CharacterBuilt(const CharacterBuiltTrace& built) {
    if (!open_) return;
    // The order is fixed as back, front, holster, with null holding an empty place, so readers can
    // go by position: a fighter with just a front item "Katana" gives [null, "Katana", null].
    const auto items = nlohmann::ordered_json::array({NameOrNull(built.backItem).ToJson(),
                                                      NameOrNull(built.frontItem).ToJson(),
                                                      NameOrNull(built.holsterItem).ToJson()});
    nlohmann::ordered_json fields = {{"character", FighterSideName(built.character)},
                                     {"name", built.name},
                                     {"player", built.player},
                                     {"pose", built.pose},
                                     {"skin", built.skin},
                                     {"material", built.material},
                                     {"gem_limb", NameOrNull(built.gemLimb).ToJson()},
                                     {"items", items}};
    // This event bypasses WriteFighter, so it adds the ownership fields itself; a change to them
    // there must be repeated here. The side is the index: Left is 0 and Right is 1, which is why
    // the table has two entries.
    if (const auto& owner = fighterOwners_[static_cast<size_t>(built.character)]) {
        fields["owner"] = owner->owner;
        fields["local"] = owner->local;
    }
    writer_->Write(host_.time.frameCount, "character_built", fields);
}

void Trace::Ragdoll(FighterSide character) {
    WriteFighter("ragdoll", character, {{"character", FighterSideName(character)}});
}

void Trace::Jump(FighterSide character) {
    WriteFighter("jump", character, {{"character", FighterSideName(character)}});
}

// Two sides may appear: character is the one hurt, from the one whose weapon did it. If the left
// fighter hurts the right, character is "right" and from is "left", and any owner and local
// written are those of the right fighter, the victim.
void Trace::LimbDamaged(FighterSide character, std::string_view limb, float damage, float health,
                        std::string_view cause, std::string_view item,
                        std::optional<FighterSide> from) {
    WriteFighter("limb_damaged", character,
                 {{"character", FighterSideName(character)},
                  {"limb", limb},
                  {"damage", damage},
                  {"health", health},
                  {"cause", cause},
                  {"item", NameOrNull(item)},
                  {"from", from ? engine::TraceValue(FighterSideName(*from)) : nullptr}});
}

void Trace::LimbBroken(FighterSide character, std::string_view limb) {
    WriteFighter("limb_broken", character,
                 {{"character", FighterSideName(character)}, {"limb", limb}});
}

void Trace::Defeat(FighterSide character) {
    WriteFighter("defeat", character, {{"character", FighterSideName(character)}});
}

void Trace::Shot(FighterSide character, std::string_view item, int projectiles) {
    WriteFighter(
        "shot", character,
        {{"character", FighterSideName(character)}, {"item", item}, {"projectiles", projectiles}});
}

// Here character is the fighter whose weapon hit, the reverse of LimbDamaged, so the ownership
// fields describe the attacker; target names what was hit.
void Trace::Hit(FighterSide character, std::string_view item, std::string_view target,
                float damage) {
    WriteFighter("hit", character,
                 {{"character", FighterSideName(character)},
                  {"item", item},
                  {"target", target},
                  {"damage", damage}});
}

void Trace::ItemDropped(FighterSide character, std::string_view item) {
    WriteFighter("item_dropped", character,
                 {{"character", FighterSideName(character)}, {"item", item}});
}

void Trace::PropBroken(std::string_view prop) {
    Write("prop_broken", {{"prop", prop}});
}

void Trace::ItemBroken(std::string_view item, bool thrown) {
    Write("item_broken", {{"item", item}, {"thrown", thrown}});
}

void Trace::TimeScale(float value, std::string_view reason) {
    Write("time_scale", {{"value", value}, {"reason", reason}});
}

void Trace::SoulArrived(FighterSide character) {
    WriteFighter("soul_arrived", character, {{"character", FighterSideName(character)}});
}

void Trace::Souls(int value) {
    Write("souls", {{"value", value}});
}

void Trace::FightDecided(std::optional<FighterSide> winner) {
    // Goes through Write rather than WriteFighter, so the line names the winning side without its
    // owner; an unknown winner is an explicit null, not an absent field.
    Write("fight_decided",
          {{"winner", winner ? engine::TraceValue(FighterSideName(*winner)) : nullptr}});
}

void Trace::SlowMotion(bool on) {
    Write("slow_motion", {{"on", on}});
}

void Trace::FightStarted(std::string_view arena, std::span<const FighterItemsTrace> fighters) {
    if (!open_) return;
    // Starts as an explicit array because a default-constructed JSON value is null: with no
    // fighters the field is written as [].
    auto characters = nlohmann::ordered_json::array();
    for (const FighterItemsTrace& f : fighters)
        characters.push_back(
            {{"character", FighterSideName(f.character)},
             {"items", nlohmann::ordered_json::array({NameOrNull(f.backItem).ToJson(),
                                                      NameOrNull(f.frontItem).ToJson(),
                                                      NameOrNull(f.holsterItem).ToJson()})}});
    const nlohmann::ordered_json fields = {{"arena", engine::TraceValue(arena).ToJson()},
                                           {"characters", characters}};
    writer_->Write(host_.time.frameCount, "fight_started", fields);
}

void Trace::UiClicked(std::string_view name) {
    Write("ui_clicked", {{"name", name}});
}

// Each rect is written as [x, y, width, height], so a control at 10, 20 that is 100 wide and 40
// high gives [10.0, 20.0, 100.0, 40.0]. Leaving out fighters, or passing empty spans, still writes
// both lists, as [].
void Trace::Ui(std::span<const UiElementTrace> elements,
               std::span<const FighterRectTrace> fighters) {
    if (!open_) return;
    auto list = nlohmann::ordered_json::array();
    for (const UiElementTrace& e : elements)
        list.push_back({{"name", engine::TraceValue(e.name).ToJson()},
                        {"text", engine::TraceValue(e.text).ToJson()},
                        {"rect", nlohmann::ordered_json::array({e.x, e.y, e.width, e.height})}});
    auto onScreen = nlohmann::ordered_json::array();
    for (const FighterRectTrace& f : fighters)
        onScreen.push_back(
            {{"character", FighterSideName(f.character)},
             {"rect", nlohmann::ordered_json::array({f.x, f.y, f.width, f.height})}});
    const nlohmann::ordered_json fields = {{"elements", list}, {"fighters", onScreen}};
    writer_->Write(host_.time.frameCount, "ui", fields);
}

void Trace::AdsStarted(bool consent, std::string_view backend) {
    Write("ads_started", {{"consent", consent}, {"backend", backend}});
}

void Trace::Ad(std::string_view kind, std::string_view event) {
    // "event" names the line itself: the ad's event goes as "ad_event".
    Write("ad", {{"kind", kind}, {"ad_event", event}});
}

void Trace::InterstitialCheck(double dueAt, bool loaded, bool caching, std::string_view decision) {
    Write("interstitial_check",
          {{"due_at", dueAt}, {"loaded", loaded}, {"caching", caching}, {"decision", decision}});
}

void Trace::AdReward(double amount, int paid) {
    Write("ad_reward", {{"amount", amount}, {"paid", paid}});
}

void Trace::Setting(std::string_view field, engine::TraceValue value) {
    Write("setting", {{"field", field}, {"value", value}});
}

void Trace::Goal(std::string_view record, int price) {
    Write("goal", {{"record", record}, {"price", price}});
}

void Trace::Unlocked(std::string_view record, int souls) {
    Write("unlocked", {{"record", record}, {"souls", souls}});
}

void Trace::Tutorial(int step) {
    Write("tutorial", {{"step", step}});
}

void Trace::TutorialEnded(bool declined, int step) {
    Write("tutorial_ended", {{"declined", declined}, {"step", step}});
}

void Trace::Quit() {
    // Writes the line and nothing more: the trace stays open, and events sent later are still
    // recorded until Close or the destructor runs.
    Write("quit");
}

void Trace::Cloud(std::string_view op, std::string_view status, std::string_view reason,
                  int revision, double playTime) {
    // As in Start, returns before the field list is built; an empty reason becomes null, the same
    // rule NameOrNull applies to names.
    if (!open_) return;
    Write("cloud", {{"op", op},
                    {"status", status},
                    {"reason", reason.empty() ? engine::TraceValue(nullptr) : reason},
                    {"revision", revision},
                    {"play_time", playTime}});
}

// With no known owner the fields go to Append unchanged. Otherwise they are copied into an ordered
// object, which keeps them in the order given and puts owner and local last: a jump by the right
// fighter, owned by actor 2 elsewhere, carries character "right", owner 2, local false. A field
// that already used one of those two keys would be overwritten.
void Trace::WriteFighter(std::string_view event, FighterSide character,
                         std::initializer_list<engine::TraceField> fields) {
    if (!open_) return;
    const auto& owner = fighterOwners_[static_cast<size_t>(character)];
    if (!owner) return Append(event, fields);
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const engine::TraceField& field : fields)
        json[std::string(field.key)] = field.value.ToJson();
    json["owner"] = owner->owner;
    json["local"] = owner->local;
    writer_->Write(host_.time.frameCount, event, json);
}

// Works on a closed trace too, since it just stores the pair. A second call for the same side
// replaces the first, and lines already written are not changed.
void Trace::SetFighterOwner(FighterSide character, int owner, bool local) {
    fighterOwners_[static_cast<size_t>(character)] = FighterOwner{owner, local};
}

// The owner comes from the arguments, not from the fighter table, so this call neither needs nor
// changes what SetFighterOwner stored.
void Trace::NetInstantiated(std::string_view templateName, int owner, bool local) {
    Write("net_instantiated", {{"template", templateName}, {"owner", owner}, {"local", local}});
}

void Trace::RemoteCall(std::string_view direction, std::string_view method, int from) {
    Write("remote_call", {{"dir", direction}, {"method", method}, {"from", from}});
}

void Trace::NetRejected(int from, std::string_view method, std::string_view reason) {
    Write("net_rejected", {{"from", from}, {"method", method}, {"reason", reason}});
}

void Trace::ArenaChosen(int level) {
    Write("arena_chosen", {{"level", level}});
}

}  // namespace Brawlmere
