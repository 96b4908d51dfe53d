/*
 * Holds the cloud panel's words in English and Russian and picks one by the text's enum value and
 * the language. Placeholders such as {copy} or {n} come back as they stand, for the caller to
 * fill.
 */
#include "game/settings/cloud_text.hpp"

#include <array>
#include <utility>

#include "game/settings/languages.hpp"

namespace Brawlmere {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// The rows follow CloudText's order, as the value is the index: Folder is 8 and finds "Folder: ".
// Too many rows do not compile, but a missing one does: the rows behind it move up and the last
// text comes out empty. Add a text at the same place in both lists.
constexpr std::array<Pair, static_cast<std::size_t>(CloudText::Count)> kTexts = {{
    {"Cloud Save", "Облачное сохранение"},
    {"Check", "Проверить"},
    {"Save to cloud", "Сохранить в облако"},
    {"Load from cloud", "Загрузить из облака"},
    {"Choose a save", "Выбрать сохранение"},
    {"Close", "Закрыть"},
    {"Use folder", "Выбрать папку"},
    {"A folder your other machines sync, e.g. ~/Sync/Brawlmere",
     "Папка, которую синхронизируют другие компьютеры, например ~/Sync/Brawlmere"},
    {"Folder: ", "Папка: "},
    {"WebDAV: ", "WebDAV: "},
    {"No cloud is set up yet: name a folder below, or a WebDAV account in settings.json.",
     "Облако ещё не выбрано: укажите папку ниже или учётную запись WebDAV в settings.json."},
    {"Working...", "Подождите..."},
    {"The cloud holds a save.", "В облаке есть сохранение."},
    {"The cloud holds no save yet.", "В облаке пока нет сохранения."},
    {"The cloud cannot be reached. Nothing was changed.",
     "Облако недоступно. Ничего не изменилось."},
    {"The cloud refused the user name or password. Nothing was changed.",
     "Облако не приняло имя или пароль. Ничего не изменилось."},
    {"The cloud could not do it. Nothing was changed.",
     "Облако не смогло это сделать. Ничего не изменилось."},
    {"The cloud's save is damaged or not from this game. Nothing was changed.",
     "Сохранение в облаке повреждено или не от этой игры. Ничего не изменилось."},
    {"Nothing was saved.", "Ничего не сохранено."},
    {"Saved to the cloud.", "Сохранено в облако."},
    {"The cloud holds progress this machine has not seen ({copy}). Replace it? It is kept "
     "as a backup.",
     "В облаке прогресс, которого этот компьютер не видел ({copy}). Заменить его? Он "
     "сохранится как резервная копия."},
    {"Replace", "Заменить"},
    {"{n} souls", "душ: {n}"},
    {"{n} unlocked", "открыто: {n}"},
    {"{h} h {m} min of play", "в игре {h} ч {m} мин"},
    {"saved {when} on {machine}", "сохранено {when} на {machine}"},
    {"cannot be read", "не читается"},
    {"backup", "резервная копия"},
    {"conflict copy", "копия конфликта"},
    {"Progress loaded from the cloud. Restart the game to play with it.",
     "Прогресс загружен из облака. Перезапустите игру, чтобы играть с ним."},
    {"Quit now", "Выйти сейчас"},
    {"Later", "Позже"},
}};

}  // namespace

std::string_view CloudTextOf(CloudText text, std::string_view language) {
    // The index is not checked, so the text must be a real one, below Count.
    const Pair& pair = kTexts[static_cast<std::size_t>(text)];
    // Any language that IsRussian does not accept gets the English text. The view points at a
    // string literal, so it stays valid for the whole run.
    return IsRussian(language) ? pair.second : pair.first;
}

}  // namespace Brawlmere
