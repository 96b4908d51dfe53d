/*
 * Holds the game's captions in English and Russian as constant tables built into the program, and
 * answers lookups by word or notice together with a language name. A compile-time check ties each
 * word row's position to its enumerator's number, so a lookup is an array access with no search.
 * One caption depends on a setting as well as on the language: CaptionText sends it to
 * ShakingCaption, while other words go through FindWordEntry and WordText. The texts are handed
 * out as views of string literals, so a lookup allocates nothing and its result stays valid for
 * the whole run.
 */
#include "game/settings/localization_table.hpp"

#include <array>

#include "game/settings/languages.hpp"

namespace Brawlmere {
namespace {

// Texts hold real line breaks and the text element's <size=N> markup; a translation keeps the
// lines and size tags of its English text.
constexpr std::array<WordEntry, kWordCount> kWordTable{{
    {Word::Credits, "Credits", "Авторы"},
    {Word::Change_language, "Change Language", "Сменить язык"},
    {Word::Turn_on_off_shaking, "Turn Off Shaking", "Выключить тряску"},
    {Word::Show_tutorial, "Tutorial", "Обучение"},
    {Word::Edit_character, "Edit Character", "Изменить персонажа"},
    {Word::Continue, "Continue", "Продолжить"},
    {Word::Ads_slider,
     "amount of rounds before an ad shows\n"
     "<size=24>(decrease to support the developer)</size>",
     "количество раундов до показа рекламы\n"
     "<size=24>(уменьшите значение чтобы поддержать разработчика)</size>"},
    {Word::Support,
     "support email\n"
     "support@brawlmere.game",
     "почта поддержки\n"
     "support@brawlmere.game"},
    {Word::Quit, "Quit", "Выйти"},
    {Word::Back_arm, "Back Arm", "Задняя рука"},
    {Word::Front_arm, "Front Arm", "Передняя рука"},
    {Word::Pose, "Pose", "Поза"},
    {Word::Hair, "Head", "Голова"},
    {Word::Torso, "Torso", "Торс"},
    {Word::Hands, "Hands", "Руки"},
    {Word::Legs, "Legs", "Ноги"},
    {Word::Feet, "Feet", "Ступни"},
    {Word::Apply, "Apply", "Применить"},
    {Word::Tutorial_greeting,
     "Hi there!\n"
     "\n"
     "This game is all about shooting and ragdolls,\n"
     "a simple physics sandbox with some action\n"
     "\n"
     "Would you like to take a short tutorial?\n"
     "<size=40>(tap one of the buttons around)</size>\n"
     "\n"
     "<size=35>You can always take it later through the pause menu in the top-right corner</size>",
     "Привет!\n"
     "\n"
     "Эта игра о стрельбе и тряпичных куклах,\n"
     "простая физическая песочница с долей экшена\n"
     "\n"
     "Хотите пройти короткое обучение?\n"
     "<size=40>(нажмите одну из кнопок вокруг)</size>\n"
     "\n"
     "<size=35>Его всегда можно пройти позже через меню паузы в правом верхнем углу</size>"},
    {Word::Tutorial_greeting_accept, "Yes, please, I want to learn how to", "Да, пожалуйста"},
    {Word::Tutorial_greeting_decline, "Naaah, I'll figure it out on my own",
     "Не, как-нибудь разберусь"},
    {Word::Tutorial_shooting,
     "<size=80>CONTROLS</size>\n"
     "\n"
     "First, let's learn how to control your character\n"
     "\n"
     "Tap anywhere on the screen\n"
     "and your character will shoot at that spot",
     "<size=80>УПРАВЛЕНИЕ</size>\n"
     "\n"
     "Для начала научимся управлять Вашим персонажем\n"
     "\n"
     "Нажмите в любом месте экрана,\n"
     "и Ваш персонаж выстрелит в это место"},
    {Word::Tutorial_shooting_accept, "My finger is a weapon now? Praise the gun!  \\o/",
     "Мой палец теперь оружие? Слава орудиям!  \\o/"},
    {Word::Tutorial_jumping,
     "Now, see these arrows at the bottom of the screen?\n"
     "\n"
     "They will make your character jump\n"
     "<  to the left  or  to the right  >\n"
     "\n"
     "Just tap one of them",
     "Видите эти стрелки внизу экрана?\n"
     "\n"
     "При помощи них Ваш персонаж может прыгнуть \n"
     "<  влево  или  вправо  >\n"
     "\n"
     "Нажмите одну из них"},
    {Word::Tutorial_jumping_accept, "Hell yeah! It's time for some real action!",
     "О, да! Время шоу!"},
    {Word::Tutorial_slowmotion,
     "Nice jump!\n"
     "\n"
     "During a jump like that time slows down,\n"
     "but you can still shoot as fast as you tap\n"
     "\n"
     "Start shooting as soon as you tap the button below",
     "Отличный прыжок!\n"
     "\n"
     "Во время такого прыжка ход времени замедляется,\n"
     "но Вы все равно можете стрелять так быстро, как нажимаете\n"
     "\n"
     "Начинайте стрелять сразу после нажатия на кнопку ниже"},
    {Word::Tutorial_slowmotion_accept, "Alright, I'll show you how it's done",
     "Хорошо, я покажу как это делается"},
    {Word::Tutorial_goal,
     "<size=80>SOUL GEM</size>\n"
     "\n"
     "The number next to the gem in the top-left corner\n"
     "is the amount of souls you have collected\n"
     "\n"
     "Souls unlock new content, which you can apply\n"
     "on the character customization screen\n"
     "(pause menu in the top-right corner)",
     "<size=80>КРИСТАЛЛ ДУШ</size>\n"
     "\n"
     "Число рядом с кристаллом в левом верхнем углу\n"
     "показывает, сколько душ Вы собрали\n"
     "\n"
     "Души открывают новый контент, который можно применить\n"
     "на экране настройки персонажа\n"
     "(меню паузы в правом верхнем углу)"},
    {Word::Tutorial_goal_accept, "Right, but how do I collect souls?",
     "Ясно, но как собирать души?"},
    {Word::Tutorial_souls_collection,
     "Souls come from the doll on the right, your opponent\n"
     "\n"
     "Its soul gem sits in a random part of its body\n"
     "<size=40>(it may be hidden in the limb behind)</size>\n"
     "\n"
     "<size=80>The opponent's soul gem is your goal</size>\n"
     "\n"
     "Destroy the limb with the gem to free the soul and absorb it\n"
     "\n"
     "<size=35>Careful, this time the opponent fights back!</size>",
     "Души достаются от куклы справа, Вашего оппонента\n"
     "\n"
     "Его кристалл душ находится в случайной части тела\n"
     "<size=40>(он может прятаться в конечности сзади)</size>\n"
     "\n"
     "<size=80>Кристалл душ оппонента - Ваша цель</size>\n"
     "\n"
     "Уничтожьте конечность с кристаллом, чтобы освободить душу и поглотить ее\n"
     "\n"
     "<size=35>Осторожно, на этот раз оппонент будет отбиваться!</size>"},
    {Word::Tutorial_souls_collection_accept, "I see, the time has come!",
     "Ясно! Ну что же, время пришло!"},
    {Word::Tutorial_first_soul,
     "<size=120>Congratulations!</size>\n"
     "\n"
     "You just have collected your very first soul\n"
     "\n"
     "Keep doing that and you'll be able to get\n"
     "some new toys in no time!",
     "<size=120>Поздравляю!</size>\n"
     "\n"
     "Вы только что поглотили свою первую душу\n"
     "\n"
     "Продолжайте в том же духе и Вы очень скоро\n"
     "заработаете себе на что-то новенькое!"},
    {Word::Tutorial_first_soul_accept, "Will do!", "Обязательно!"},
    {Word::Tutorial_flying,
     "<size=80>FLYING</size>\n"
     "\n"
     "When your character loses its last weapon, it switches to melee mode\n"
     "Control it with the joystick that appears where you touch the screen,\n"
     "or, if you turn the joystick off in the pause menu,\n"
     "hold and drag your character with a finger\n"
     "\n"
     "Tap your character to drop its weapons and go melee at any time\n"
     "Only a fast enough character or limb damages the opponent\n"
     "\n"
     "<size=40>Opponents can do the same</size>",
     "<size=80>ПОЛЕТ</size>\n"
     "\n"
     "Когда Ваш персонаж теряет последнее оружие, он переходит в ближний бой\n"
     "Управляйте им джойстиком, который появляется там, где Вы касаетесь экрана,\n"
     "или, если джойстик выключен в меню паузы,\n"
     "зажмите персонажа пальцем и тащите его\n"
     "\n"
     "Нажмите на персонажа, чтобы в любой момент бросить оружие и перейти в ближний бой\n"
     "Урон оппоненту наносит только достаточно быстрый персонаж или конечность\n"
     "\n"
     "<size=40>Оппоненты умеют так же</size>"},
    {Word::Tutorial_flying_accept, "I know Wood Fu", "Я знаю Доск Фу"},
    {Word::Tutorial_losing,
     "<size=80>LOSING</size>\n"
     "\n"
     "Your opponent just broke your soul gem, what a pity,\n"
     "that means, that you've lost the battle and your soul,\n"
     "buy you may change difficulty on the gameplay settings screen",
     "<size=80>ПРОИГРЫШ</size>\n"
     "\n"
     "Ваш оппонент только что разбил кристалл душ Вашего персонажа,\n"
     "это значит, что Вы потеряли душу, но Вы можете\n"
     "изменить сложность на экране настроек игрового процесса"},
    {Word::Tutorial_losing_accept, "It's revenge time", "Моя месть будет страшна"},
    {Word::Tutorial_unlocks,
     "<size=80>UNLOCKS</size>\n"
     "\n"
     "You have just earned something new!\n"
     "\n"
     "Choose Edit Character in the pause menu (top-right corner)\n"
     "to equip new weapons, poses or skins\n"
     "\n"
     "New arenas can be unlocked too",
     "<size=80>ОТКРЫТИЯ</size>\n"
     "\n"
     "Вы только что заработали что-то новое!\n"
     "\n"
     "Выберите «Изменить персонажа» в меню паузы (правый верхний угол),\n"
     "чтобы выбрать новое оружие, позы или костюмы\n"
     "\n"
     "Новые арены тоже можно открыть"},
    {Word::Tutorial_unlocks_accept, "That's neat, I'll check it out", "Здорово, сейчас попробую"},
    {Word::Tutorial_unlocked_everything,
     "<size=80>UPCOMING CONTENT</size>\n"
     "\n"
     "Wow, you have unlocked everything there is for now!\n"
     "\n"
     "More content and features are on the way\n"
     "\n"
     "<size=35>Meanwhile, you may support the development by watching ads</size>\n"
     "<size=35>and use the slider in the pause menu to show them more often</size>",
     "<size=80>СКОРО В ИГРЕ</size>\n"
     "\n"
     "Ого, Вы открыли все, что есть на данный момент!\n"
     "\n"
     "Новый контент и возможности уже в пути\n"
     "\n"
     "<size=35>А пока Вы можете поддержать разработку, просматривая рекламу,</size>\n"
     "<size=35>и показывать ее чаще при помощи ползунка в меню паузы</size>"},
    {Word::Tutorial_unlocked_everything_accept, "Aw, man!", "Ну, блин!"},
    {Word::Tutorial_unlocked_bugs,
     "<size=80>A THANK YOU</size>\n"
     "\n"
     "Thank you so much for playing!\n"
     "\n"
     "<size=40>If you run into a problem or have a suggestion,</size>\n"
     "<size=40>please let me know through the contacts in the pause menu</size>",
     "<size=80>СПАСИБО</size>\n"
     "\n"
     "Огромное спасибо, что играете!\n"
     "\n"
     "<size=40>Если Вы столкнулись с проблемой или у Вас есть предложение,</size>\n"
     "<size=40>пожалуйста, напишите мне через контакты в меню паузы</size>"},
    {Word::Tutorial_unlocked_bugs_accept, "Okay!", "Хорошо!"},
    {Word::Credits_text,
     "<size=80>CREDITS</size>\n"
     "\n"
     "<size=35>Publisher: Brawlmere Team</size>\n"
     "<size=35>Music: composed in code by the Brawlmere Team</size>\n"
     "<size=35>Sounds: synthesized in the game by the Brawlmere Team</size>\n"
     "<size=35>Font family: DejaVu Fonts (dejavu-fonts.github.io)</size>\n"
     "<size=35>Libraries: Box2D, SDL2, OpenAL Soft, ENet, libcurl, JSON for Modern C++</size>\n"
     "\n"
     "<size=22>All trademarks are the property of their respective owners</size>",
     "<size=80>АВТОРЫ</size>\n"
     "\n"
     "<size=35>Издатель: команда Brawlmere</size>\n"
     "<size=35>Музыка: написана в коде командой Brawlmere</size>\n"
     "<size=35>Звуки: синтезированы в игре командой Brawlmere</size>\n"
     "<size=35>Шрифты: DejaVu Fonts (dejavu-fonts.github.io)</size>\n"
     "<size=35>Библиотеки: Box2D, SDL2, OpenAL Soft, ENet, libcurl, JSON for Modern C++</size>\n"
     "\n"
     "<size=22>Все товарные знаки принадлежат их владельцам</size>"},
    {Word::Credits_close, "Okay, that was pretty boring", "Окей, это... Скука смертная"},
    {Word::Face, "Face", "Лицо"},
    {Word::Watch_video_ad,
     "Watch video advertisement\n"
     "to unlock new item",
     "Посмотреть рекламный ролик,\n"
     "чтобы открыть новый предмет"},
    {Word::Slider_bounce,
     "characters bounciness\n"
     "(increase to have a more dynamic gameplay)",
     "прыгучесть персонажей\n"
     "(увеличьте для более динамичной игры)"},
    {Word::Slider_health,
     "characters limbs health points\n"
     "(will be applied in next round)",
     "количество жизней частей тел\n"
     "(будет применено к следующему раунду)"},
    {Word::Use_joystick,
     "Use joystick for\n"
     "melee combat",
     "Использовать джойстик\n"
     "для полета"},
    {Word::Sounds_option, "Sounds", "Звуки"},
    {Word::Music_option, "Music", "Музыка"},
    {Word::Name_label, "Enter your character name here", "Введите здесь имя Вашего персонажа"},
    {Word::Difficulty,
     "difficulty\n"
     "(the amount of souls you'll lose on defeat)",
     "сложность\n"
     "(количество душ, теряемых при поражении)"},
    {Word::GameplaySpeed,
     "gameplay speed\n"
     "(decrease for slower gameplay)",
     "скорость игры\n"
     "(уменьшите, чтобы сделать игру медленнее)"},
    {Word::GameMode,
     "game mode\n"
     "1 - melee only  /  2 - weapons only  /  3 - normal",
     "режим игры\n"
     "1 - только рукопашная  /  2 - только оружие  /  3 - обычный"},
    {Word::EffectMuzzleFlashes, "Muzzle Flashes", "Вспышки выстрелов"},
    {Word::EffectContainers, "Bullets Shells", "Гильзы"},
    {Word::EffectChips, "Damage Effect", "Эффект от урона"},
    {Word::EffectLimbsPieces, "Pieces", "Кусочки"},
    {Word::Brawlmere, "Brawlmere", "Броулмир"},
    {Word::GarbageToggle, "Remove Garbage", "Убирать мусор"},
    {Word::Ammo, "Ammo", "Патроны"},
    {Word::GameplaySettings, "Gameplay Settings", "Настройки игрового процесса"},
    {Word::GameplaySettingsClose, "Close", "Закрыть"},
    {Word::GameSettings, "Game Settings", "Настройки игры"},
    {Word::DeveloperMessage1,
     "<size=60>Dear players!</size>\n"
     "\n"
     "Thank you for playing Brawlmere!\n"
     "The game started as a tiny physics toy\n"
     "and grew into what it is now thanks to your feedback\n"
     "\n"
     "More arenas, weapons and costumes are already in the works\n"
     "\n"
     "<size=35>Your ideas are welcome through the contacts in the pause menu</size>",
     "<size=60>Дорогие игроки!</size>\n"
     "\n"
     "Спасибо, что играете в Броулмир!\n"
     "Игра начиналась как маленькая физическая игрушка\n"
     "и выросла в то, что Вы видите сейчас, благодаря Вашим отзывам\n"
     "\n"
     "Новые арены, оружие и костюмы уже в работе\n"
     "\n"
     "<size=35>Ваши идеи можно присылать через контакты в меню паузы</size>"},
    {Word::DeveloperMessage2,
     "<size=60>Fight online!</size>\n"
     "\n"
     "You can now fight other players one on one over the internet\n"
     "Choose the region closest to you for a quick connection\n"
     "\n"
     "Next, I want to make online fights smoother\n"
     "and bring more of the sandbox's fun into them\n"
     "\n"
     "<size=35>See you in the arena!</size>",
     "<size=60>Сражайтесь онлайн!</size>\n"
     "\n"
     "Теперь можно сражаться с другими игроками один на один через интернет\n"
     "Выберите ближайший к Вам регион для быстрого соединения\n"
     "\n"
     "Дальше я хочу сделать онлайн-бои плавнее\n"
     "и перенести в них больше веселья из песочницы\n"
     "\n"
     "<size=35>Увидимся на арене!</size>"},
    {Word::Dunespoke,
     "Do you like cool bikes & bones?\n"
     "Tap here & try Dunespoke game!",
     "Вам нравятся крутые байки и кости?\n"
     "Нажмите здесь, чтобы сыграть в игру Dunespoke!"},
    {Word::Spine, "Spine", "Спина"},
    {Word::Setup_Opponent, "Setup Opponent", "Настройка оппонента"},
    {Word::Opponent_Mode_Slider_Description,
     "opponent type\n"
     "1 - custom  |  2 - copycat  |  3 - random",
     "тип оппонента\n"
     "1 - свой  |  2 - кривляка  |  3 - случайный"},
    {Word::Clothes, "Clothes", "Одежда"},
    {Word::Appear_With_Random_Equipment, "Appear with randomized settings",
     "Появляться со случайными настройками"},
    {Word::Use_Random_AI_Clothes_Instead_Of_Costumes,
     "Use random clothes parts instead of costumes",
     "Использовать случайные части одежды вместо костюмов"},
    {Word::Talking, "Talking", "Болтовня"},
    {Word::Agree_to_privacy_poilcy,
     "By pressing this button I confirm, that I've read and agree to the above terms and "
     "conditions",
     "Нажимая эту кнопку я подтверждаю, что прочитал(а) и соглашаюсь с описанными выше условиями"},
    {Word::Visit_TARN, "The classic version of TARN is back! Tap here to check it out!",
     "Классическая версия TARN вернулась! Нажмите сюда, чтобы понастольгировать!"},
    {Word::Juice, "Juice", "Сок"},
    {Word::Destructibles, "Garbage", "Мусор"},
    {Word::Agree_to_privacy_poilcy_no,
     "I've read and agree with the terms and conditions of the policy, but I do not want this app "
     "to use my device data for personalized ads experience",
     "С вышеуказанными условиями соглашаюсь, но не разрешаю приложению использовать данные моего "
     "устройства для получения персонализированной рекламы"},
    {Word::Agree_to_privacy_poilcy_yes,
     "I've read and agree with the terms and conditions of the policy, and I want this app to use "
     "my device data, so I can receive personalized ads",
     "С вышеуказанными условиями соглашаюсь и разрешаю приложению использовать данные моего "
     "устройства для получения персонализированной рекламы"},
    {Word::Check_privacy, "Change Consent", "Изменить согласие"},
    {Word::Request_shared_data, "Request shared device data that has been sent",
     "Запросить отправленные данные устройства"},
    {Word::Disagree_to_privacy_poilcy_yes,
     "Quit (I'm under 16 years old / I don't fully understand the text above / I disagree with the "
     "policy terms and conditions)",
     "Выйти (мне меньше 16 лет / я плохо понимаю текст выше / я не согласен с условиями "
     "использования приложения)"},
    {Word::Purchase, "Purchase", "Приобрести"},
    {Word::Materials_soon,
     "Materials\n"
     "(soon)",
     "Материалы\n"
     "(скоро)"},
    {Word::Poses, "Poses", "Позы"},
    {Word::Head, "Head", "Голова"},
    {Word::Full, "All", "Все"},
    {Word::Weapons, "Weapons", "Оружие"},
    {Word::Melee, "Melee", "Холодное"},
    {Word::Throwing, "Throwing", "Метательное"},
    {Word::Onehanded, "One-handed", "Одноручное"},
    {Word::Twohanded, "Two-handed", "Двуручное"},
    {Word::Color, "Color", "Цвет"},
    {Word::Stuff, "Stuff", "Хлам"},
    {Word::Places, "Places", "Места"},
    {Word::Finish, "Finish", "Закончить"},
    {Word::WatchAd, "Watch Ad & Earn Souls", "Посмотреть рекламу и получить души"},
    {Word::Gems, "Gems", "Камни"},
    {Word::SlowMotioinField,
     "Here you may control time, enter a number from 0.00 to 2.00 (e.g. 0.01) and then press the "
     "hourglass at right",
     "Здесь можно менять ход времени, введите число от 0.00 до 2.00 (например 0.01) и нажмите на "
     "песочные часы справа"},
    {Word::Materials, "Materials", "Материалы"},
}};

// Tells whether row i holds the word numbered i, which is what lets the lookups below use an
// enumerator as an array index. It is constexpr so that the static_assert can run it over the
// table during compilation, at no cost to the running game. A new Word needs its row at the same
// position in the table as in the enum, and moving an enumerator means moving its row with it.
constexpr bool IsInWordOrder() {
    // Walking the full declared size also catches a table with too few rows: the array always has
    // kWordCount elements, so missing initialisers leave default rows at the end, whose word does
    // not count up with the index. Too many rows never get this far, because the array's
    // initialiser then does not compile.
    for (int32_t i = 0; i < kWordCount; ++i) {
        // Turn_on_off_shaking is the third row, so its number must be 2. If its row were swapped
        // with the one for Change_language, the test at i = 1 would find 2 and return false. A row
        // pasted twice fails in the same way, since the copy still carries the number of its
        // original.
        if (static_cast<int32_t>(kWordTable[i].word) != i) return false;
    }
    return true;
}
// Makes a misplaced row a build error. Without it a wrong order would compile and a screen would
// show a neighbour's caption, because the lookups return whatever row stands at the index and do
// not compare its word with the one asked for.
static_assert(IsInWordOrder(), "the word table must list every Word once, in order");

// Entry 2 names what the button will do, so it flips with the setting. The table row holds the
// caption while shaking is enabled (the default); this one is shown while it is disabled.
constexpr WordEntry kShakingDisabled{Word::Turn_on_off_shaking, "Turn On Shaking",
                                     "Включить тряску"};

// Unlike a WordEntry, a notice row does not say which notice it belongs to; its position in the
// array is its only identity. The order check above covers the word table alone, so a new notice
// has to be put at the same place in the Notice enum and in the array by hand.
struct NoticeEntry {
    std::string_view english;
    std::string_view russian;
};

// In NoticeText order.
constexpr NoticeEntry kNoticeTexts[] = {
    {"Your saved progress could not be read. The file was kept as {file} and the game started "
     "fresh.",
     "Сохранённый прогресс не удалось прочитать. Файл сохранён как {file}, игра начата заново."},
    {"OK", "ОК"},
};

}  // namespace

// Returns the text as stored, with the {file} mark still in it. Nothing here fills the mark in, so
// a caller showing the first notice replaces it with the file name itself. The view points at a
// literal, so that replacement has to be made on a std::string copy.
std::string_view NoticeText(Notice notice, std::string_view language) {
    // The enumerator's number is used directly as the index, so the caller must pass a value that
    // has a row: 0 gives the text about unreadable progress, 1 the button caption. This differs
    // from the word lookup, which accepts any number and answers null for one without a row.
    const NoticeEntry& entry = kNoticeTexts[static_cast<int>(notice)];
    // Only the exact name "Russian" selects the second text. Any other name gives English, even
    // "russian" in lower case, so an unknown language still shows readable text instead of
    // failing.
    return PickByLanguage(entry.english, entry.russian, language);
}

// Gives a view of the table itself, not a copy, for code that walks the captions. Element i is the
// entry of the word numbered i, and the count is part of the span's type, so it is known at
// compile time. The caption for disabled shaking and the notice texts are stored outside this
// table; a walk that needs those as well has to ask ShakingCaption and NoticeText for them.
std::span<const WordEntry, kWordCount> WordTable() {
    return kWordTable;
}

// The checked way into the word table. Null means that the number belongs to no row, and a caller
// has to test for it before reading the entry, as WordText does. The pointer refers to a row with
// static lifetime, so it can be kept as long as needed and is never freed by the caller.
const WordEntry* FindWordEntry(Word word) {
    // Taken as a signed number, so that a value such as -1 cast to Word is caught by the test for
    // negatives below instead of becoming a very large index.
    const auto index = static_cast<int32_t>(word);
    // Valid numbers run from 0 to kWordCount - 1. kWordCount itself is refused too, as it would be
    // one past the last row.
    if (index < 0 || index >= kWordCount) return nullptr;
    return &kWordTable[index];
}

// Looks at the table only and knows nothing of the settings. For Turn_on_off_shaking it therefore
// gives the caption of the enabled state in either case, "Turn Off Shaking" in English. Code that
// puts captions on the screen should call CaptionText instead, as Localization does.
std::string_view WordText(Word word, std::string_view language) {
    const WordEntry* entry = FindWordEntry(word);
    // An unknown word gives an empty view here, which a caller can show without a special case.
    // One that must tell an unknown word from a caption needs CaptionText, which returns an empty
    // optional.
    if (!entry) return {};
    return PickByLanguage(entry->english, entry->russian, language);
}

// The setting comes in as an argument, so these tables do not depend on ManagerSettings and the
// answer follows from the arguments alone. In English, true gives "Turn Off Shaking" and false
// gives "Turn On Shaking"; in Russian, true gives "Выключить тряску" and false "Включить тряску".
std::string_view ShakingCaption(bool isShakingEnabled, std::string_view language) {
    // Both branches are constants of the same type with static lifetime, so the reference binds to
    // one of them without a copy. The row is indexed directly, with no null test, because the
    // order check has already proved that this word has its row at that position.
    const WordEntry& entry = isShakingEnabled
                                 ? kWordTable[static_cast<int32_t>(Word::Turn_on_off_shaking)]
                                 : kShakingDisabled;
    return PickByLanguage(entry.english, entry.russian, language);
}

// Serves the captions on screen that come from a word: Localization::Translate calls it with the
// current language and setting. This is how a switch of the setting reaches the button. When
// shaking goes from enabled to disabled, the next call returns "Turn On Shaking", Translate sees
// that the shown text differs and replaces it. The result is optional so that a word without a row
// means "nothing to show"; Translate then leaves the text alone, where an empty string would have
// erased it.
std::optional<std::string_view> CaptionText(Word word, std::string_view language,
                                            bool isShakingEnabled) {
    // Has to come before the table lookup. This word has a row of its own, so the lookup would
    // succeed and give the enabled caption even while shaking is disabled.
    if (word == Word::Turn_on_off_shaking) return ShakingCaption(isShakingEnabled, language);
    // WordText cannot report an unknown word, as it answers with an empty view, so the test is
    // made here first. WordText then looks the word up a second time, which costs no more than
    // another range check and index.
    if (!FindWordEntry(word)) return std::nullopt;
    return WordText(word, language);
}

}  // namespace Brawlmere
