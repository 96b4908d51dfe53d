// Feeds arbitrary bytes to the --input script reader, as a hand-edited or damaged replay would.
// A refused script must say which line and why; an accepted one must hold lines the replay can
// apply (frames in order, numbered lines, finite points, named taps), and its header, pointer
// and key lines written out again by the recorder must read back the same.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "app/input_script.hpp"
#include "corpus_seeding.hpp"

namespace {

void Check(bool ok, const char* what, std::string_view text) {
    if (ok) return;
    std::fprintf(stderr, "%s\n--- script ---\n%.*s\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

// The recorder's own form of the lines it can write.
std::string Rewritten(const Brawlmere::InputScript& script) {
    std::string text;
    if (script.header) text += Brawlmere::InputScriptHeaderLine(*script.header) + "\n";
    for (const Brawlmere::InputLine& line : script.lines) {
        if (line.kind == Brawlmere::InputLine::Kind::Pointer)
            text += Brawlmere::InputScriptPointerLine(line.frame, line.windowPoint, line.down);
        else if (line.kind == Brawlmere::InputLine::Kind::Key)
            text += Brawlmere::InputScriptKeyLine(line.frame, line.key, line.down);
        else
            continue;
        text += "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return fuzz::InitializeWithSeeds(argc, argv, [](const std::filesystem::path& folder) {
        std::ofstream(folder / "seed_script.jsonl")
            << "{\"brawlmere_input\":1,\"build\":\"0.1.0\",\"seed\":7,\"fixed_dt\":0.0166667,"
               "\"options\":{\"play\":true,\"autoplay\":false,\"scene\":null,\"size\":[1280,720]}}"
               "\n"
               "{\"frame\":10,\"x\":640,\"y\":360,\"down\":true}\n"
               "{\"frame\":11,\"x\":640.5,\"y\":360,\"down\":false}\n"
               "\n"
               "{\"frame\":12,\"key\":\"Left\",\"down\":true}\r\n"
               "{\"frame\":60,\"tap\":\"Spawn Zombie\"}\n"
               "{\"frame\":61,\"list_ui\":true}\n";
    });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = Brawlmere::ParseInputScript(text, &error);
    if (!script) {
        Check(error.rfind("line ", 0) == 0, "a refused script must name its line", text);
        return 0;
    }
    int64_t frame = 0;
    int number = 0;
    for (const Brawlmere::InputLine& line : script->lines) {
        Check(line.frame >= frame, "an accepted script goes back in frames", text);
        Check(line.lineNumber > number, "line numbers must grow", text);
        frame = line.frame;
        number = line.lineNumber;
        if (line.kind == Brawlmere::InputLine::Kind::Pointer)
            Check(std::isfinite(line.windowPoint.x) && std::isfinite(line.windowPoint.y),
                  "a pointer line away from any window", text);
        if (line.kind == Brawlmere::InputLine::Kind::Tap)
            Check(!line.name.empty(), "a tap that names no control", text);
        if (line.kind == Brawlmere::InputLine::Kind::Key)
            Check(line.key != engine::Key::None, "a key line without a key", text);
    }
    const std::string again = Rewritten(*script);
    std::string why;
    const auto reread = Brawlmere::ParseInputScript(again, &why);
    Check(reread.has_value(), ("the recorder's lines are refused: " + why).c_str(), again);
    Check(Rewritten(*reread) == again, "the recorder's lines read back differently", again);
    return 0;
}
