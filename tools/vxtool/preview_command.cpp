// vxtool preview: the editor's proof of an issue. The reader runs on the headless platform (vxplay's)
// over the packed issue and a script that visits every screen; the screenshots become one labelled
// contact sheet: the title picture, every menu page, the first page of every article, every picture,
// the credits, the music menu, and the intro picture (shown by the reader with music only). With
// --pages every one of those screens is also written at full size, one PNG a screen, numbered in the
// sheet's order. The screens stay in memory; the PNGs are written quickly (PngEffort::quick): a proof
// is looked at, not kept.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <exception>
#include <map>
#include <thread>
#include <optional>
#include <random>

#include "archive/archive.h"
#include "archive/byte_source.h"
#include "archive/issue_file.h"
#include "backends/headless/headless_backend.h"
#include "backends/headless/script.h"
#include "command_table.h"
#include "common/fatal_error.h"
#include "contact_sheet.h"
#include "data/printable_text.h"
#include "host/png/png_file.h"
#include "host/atomic_file.h"
#include "host/utf8_path.h"
#include "issue_catalog.h"
#include "issue_packer.h"
#include "picture_png.h"
#include "platform/platform.h"
#include "reader_program.h"
#include "rules/titles.h"
#include "shell/reader.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

// A scratch folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        // A new folder of a random name that nobody else made (create_directory is false for one that exists).
        std::random_device random;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 16 && path_.empty(); ++attempt) {
            char name[32];
            std::snprintf(name, sizeof name, "vxtool-preview-%08x", static_cast<unsigned>(random()));
            std::error_code error;
            if (std::filesystem::create_directory(temporary / name, error)) path_ = temporary / name;
        }
        if (path_.empty()) throw ToolError("cannot make a scratch folder for the preview");
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The reader works in the current folder, as it does for a user: there for the run, back afterwards.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

struct Shot {
    std::string file;   // the script's name for it; the page's name with --pages
    std::string label;  // code page
};

struct Tour {
    std::string script;
    std::vector<Shot> shots;
};

std::string trimmed_title(const data::MenuEntry& entry) {
    // A label on the sheet: the leading blanks that indent a title in the menu go too.
    std::string_view title = rules::trimmed_title(entry);
    while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
    return std::string(title);
}

// Where a menu row is clicked: the middle of its cell in its column.
std::string row_click(std::size_t row) {
    const std::size_t text_row = 7 + row % 18;
    return "click " + std::string(row < 18 ? "100" : "400") + " " + std::to_string(text_row * 16 + 8) + "\n";
}

// Every screen, in the order a reader would meet them; the pointer moved onto the bar's edge before
// each shot of a menu-type screen, where it hides nothing.
Tour tour_of(const data::IssueTables& tables) {
    Tour tour;
    const auto shoot = [&](const std::string& file, const std::string& label) {
        tour.script += "shot " + file + "\n";
        tour.shots.push_back({file, label});
    };
    const std::string park = "move 630 476\n";
    tour.script = "key n\nkey 0\n";
    shoot("title.png", "title picture");
    tour.script += "click 320 240\n";
    for (std::size_t page = 0; page < data::menu_pages; ++page) {
        const std::string p = std::to_string(page + 1);
        tour.script += park;
        shoot("menu-" + p + ".png", "menu page " + p);
        for (std::size_t row = 0; row < data::rows_per_page; ++row) {
            const data::MenuEntry& entry = tables.menu_table[page * data::rows_per_page + row];
            const std::string label = "p" + p + " r" + std::to_string(row + 1) + " " + trimmed_title(entry);
            const std::string file = "row-" + p + "-" + std::to_string(row + 1) + ".png";
            if (entry.kind == data::kind_article) {
                tour.script += row_click(row) + park;
                shoot(file, label);
                tour.script += "click 160 450\n";  // back to the menu
            } else if (entry.kind == data::kind_picture) {
                tour.script += row_click(row);
                shoot(file, label);
                tour.script += "click 320 240\n";  // any click ends the picture
            }
            // The attachment is not run: a preview starts no program.
        }
        if (page + 1 < data::menu_pages) tour.script += "click 100 450\n";  // the next page
    }
    tour.script += "click 530 450\n" + park;
    shoot("credits.png", "credits");
    tour.script += "click 320 240\nclick 246 450\n" + park;
    shoot("music-menu.png", "music menu");
    tour.script += "click 246 450\nclick 376 450\n";  // back, and DOS: the orderly end
    return tour;
}

}  // namespace

int preview_command(std::span<const std::string> arguments) {
    PackInputs inputs;
    std::optional<std::filesystem::path> source, output, pages, reader;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // Every option's value names a file or a folder.
        const auto value = [&]() -> std::filesystem::path {
            if (i + 1 == arguments.size()) throw UsageError(word + " needs a value");
            return platform::path_from_utf8(arguments[++i]);
        };
        if (word == "-o") output = value();
        else if (word == "--pages") pages = value();
        else if (word == "--search") inputs.search_folders.emplace_back(value());
        else if (word == "--reader") reader = value();
        else if (word == "--transliterate") inputs.conversion.transliterate = true;
        else if (word == "--fit") inputs.pictures.fit = true;
        else if (word == "--dither") inputs.pictures.dither = true;
        else if (!word.starts_with("-") && !source) source = platform::path_from_utf8(word);
        else throw UsageError("unexpected '" + word + "'");
    }
    if (!source) throw UsageError("no source folder or issue file");
    if (!output && !pages) throw UsageError("no -o OUT.png and no --pages DIR");
    if (pages && std::filesystem::exists(*pages) && !std::filesystem::is_directory(*pages)) {
        throw UsageError("--pages " + pages->string() + ": not a folder");
    }

    const ScratchFolder scratch;
    const std::filesystem::path issue_path = scratch.path() / archive::issue_file_name;
    if (std::filesystem::is_directory(*source)) {
        inputs.source_folder = *source;
        Warnings warnings;
        const PackedIssue issue = pack_issue(inputs, warnings);
        for (const std::string& warning : warnings) std::cerr << "vxtool: warning: " << data::printable(warning) << '\n';
        const std::filesystem::path reader_path = reader ? *reader : default_reader();
        const auto reader_bytes = archive::read_whole_file(reader_path);
        check_reader_program(reader_bytes, reader_path.string());
        platform::write_file_atomically(issue_path, assemble_issue_file(lean_reader_program(reader_bytes).bytes,
                                                                       reader_path.string(), issue),
                                       platform::FileMode::executable);
    } else {
        std::filesystem::copy_file(*source, issue_path);
    }
    const std::string issue_name = source->string();
    data::IssueTables tables;
    try {
        tables = archive::read_issue_tables(issue_path);
    } catch (const FatalError& error) {
        throw ToolError(place(issue_name) + "not an issue the reader can open (" + error.what() + ")");
    }

    const Tour tour = tour_of(tables);
    std::map<std::string, platform::PngPicture> screens;  // by the shot's file name
    int exit_code = 0;
    {
        const InFolder in_scratch(scratch.path());
        platform::HeadlessBackend backend(platform::Script::parse(tour.script, "the preview's tour"), scratch.path());
        backend.set_shot_handler([&](const std::filesystem::path& file, const platform::Frame& frame) {
            screens[file.filename().string()] = {frame.width, frame.height, frame.pixels};
        });
        platform::Platform pc(backend, nullptr);
        try {
            exit_code = run_reader(pc, tables);
        } catch (const platform::ScriptEnded& ended) {
            throw ToolError(place(issue_name) + "the reader left the preview's tour (" + ended.what() + ")");
        } catch (const platform::ScriptStuck& stuck) {
            throw ToolError(place(issue_name) + "the reader stopped answering the preview's tour (" + stuck.what() + ")");
        }
    }
    if (exit_code != 0) {
        throw ToolError(place(issue_name) + "the reader ended with exit code " + std::to_string(exit_code) +
                        " during the preview's tour");
    }

    std::vector<SheetTile> tiles;
    std::vector<std::string> page_names;
    for (const Shot& shot : tour.shots) {
        const auto screen = screens.find(shot.file);
        if (screen == screens.end()) throw ToolError(place(issue_name) + "the preview's tour never showed " + shot.file);
        tiles.push_back({std::move(screen->second), shot.label});
        page_names.push_back(shot.file);
    }
    // The intro picture, which the reader shows only with music: drawn from its blob.
    const auto issue_bytes = archive::read_whole_file(issue_path);
    for (const CatalogEntry& entry : catalog_issue(issue_bytes, issue_name).entries) {
        if (entry.kind != "intro-picture" || !entry.damage.empty()) continue;
        const std::filesystem::path png = scratch.path() / "intro.png";
        write_pic_as_png(entry.bytes, issue_name, png);
        tiles.insert(tiles.begin() + 1, SheetTile{platform::read_png_rgb(png), "intro picture (with music)"});
        page_names.insert(page_names.begin() + 1, "intro.png");
    }
    if (output) {
        const std::filesystem::path sheet_path = std::filesystem::absolute(*output);
        write_contact_sheet(sheet_path, "VORTAMELLIX #44 preview: " + source->filename().string(), tiles);
        std::cout << "vxtool: " << sheet_path.string() << ": " << tiles.size() << " screens of " << issue_name << '\n';
    }
    if (pages) {
        std::filesystem::create_directories(*pages);
        const std::size_t digits = std::max<std::size_t>(2, std::to_string(tiles.size()).size());
        const auto write_page = [&](std::size_t i) {
            // 01-title.png, 02-intro.png, 03-menu-1.png, ...: the sheet's order (numbered so that
            // a file list sorts the same way), then the screen.
            std::string number = std::to_string(i + 1);
            number.insert(0, digits - number.size(), '0');
            const platform::PngPicture& picture = tiles[i].picture;
            platform::write_png_rgb(*pages / (number + "-" + page_names[i]), picture.width, picture.height,
                                    picture.pixels, platform::PngEffort::quick);
        };
        // The pages are independent: a few threads write them, each every n-th page.
        const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
        std::vector<std::exception_ptr> failures(workers);
        std::vector<std::thread> threads;
        for (std::size_t w = 0; w < workers; ++w) {
            threads.emplace_back([&, w] {
                try {
                    for (std::size_t i = w; i < tiles.size(); i += workers) write_page(i);
                } catch (...) {
                    failures[w] = std::current_exception();
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (const std::exception_ptr& failure : failures) {
            if (failure) std::rethrow_exception(failure);
        }
        std::cout << "vxtool: " << pages->string() << ": " << tiles.size() << " screens of " << issue_name
                  << " at full size, one PNG a screen\n";
    }
    return 0;
}

}  // namespace vx::tool
