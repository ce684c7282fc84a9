// vx_damage: the seeded damage harness. Each case copies an issue file, damages it (a few bytes
// flipped in the archive or in the data block, the file cut short, or junk appended) and runs vxplay
// over it under a time limit: the menu, every page, every picture of each page, a save of the first
// row and the way out. Every case must end by itself with an exit code (no signal, no hang, no stuck
// script), and a fatal error (exit code 3) with exactly one line on standard error.
//
// Usage: vx_damage ISSUE_FILE FOLDER CASES [SEED]
// Prints one line per kind of damage and outcome, then the totals; exits 0 only when no case broke
// those rules.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "archive/issue_file.h"
#include "bad_input/issue_damage.h"
#include "bad_input/watched_run.h"
#include "data/issue_tables.h"
#include "support/script_steps.h"

namespace {

using vx::test::Bytes;

// The rows of page `page` whose blob is of `kind`.
std::vector<int> rows_of(const vx::data::IssueTables& tables, int page, std::uint8_t kind) {
    std::vector<int> rows;
    for (int row = 0; row < static_cast<int>(vx::data::rows_per_page); ++row) {
        const auto& entry = tables.menu_table[static_cast<std::size_t>(page) * vx::data::rows_per_page + static_cast<std::size_t>(row)];
        if (entry.kind == kind) rows.push_back(row);
    }
    return rows;
}

using vx::test::steps::click_row;

// No music; the menu; a save of the first page's third row; on every page each article opened and
// left, each picture opened and closed; the way out through DOS.
std::string tour_script(const vx::data::IssueTables& tables) {
    std::string script = vx::test::steps::open_menu + "click 300 450\n" + click_row(2) + "click 300 450\n";
    for (int page = 0; page < static_cast<int>(vx::data::menu_pages); ++page) {
        for (const int row : rows_of(tables, page, vx::data::kind_article)) script += click_row(row) + "click 160 450\n";
        for (const int row : rows_of(tables, page, vx::data::kind_picture)) script += click_row(row) + "click 320 240\n";
        if (page + 1 < static_cast<int>(vx::data::menu_pages)) script += "click 100 450\n";  // next page
    }
    return script + vx::test::steps::dos;
}

struct Damage {
    std::string kind;
    Bytes bytes;
};

Damage damage(const Bytes& file, const vx::test::IssueParts& parts, std::mt19937& random) {
    const auto pick = [&](std::uint64_t from, std::uint64_t to) {
        return std::uniform_int_distribution<std::uint64_t>(from, to - 1)(random);
    };
    Bytes bytes = file;
    switch (pick(0, 5)) {
        case 0:
        case 1: {  // a few bytes of the archive
            const int count = static_cast<int>(pick(1, 5));
            for (int i = 0; i < count; ++i) bytes[pick(parts.archive, parts.size)] ^= static_cast<std::uint8_t>(pick(1, 256));
            return {"archive flips", bytes};
        }
        case 2: {  // a byte of the data block
            bytes[pick(parts.data_block, parts.archive)] ^= static_cast<std::uint8_t>(pick(1, 256));
            return {"data block flip", bytes};
        }
        case 3:
            bytes.resize(pick(parts.data_block, parts.size));
            return {"truncation", bytes};
        default: {
            const std::uint64_t junk = pick(1, 4097);
            for (std::uint64_t i = 0; i < junk; ++i) bytes.push_back(static_cast<std::uint8_t>(pick(0, 256)));
            return {"appended junk", bytes};
        }
    }
}

std::string outcome_of(const vx::test::WatchedRunResult& run, bool& broken) {
    const auto lines = std::count(run.standard_error.begin(), run.standard_error.end(), '\n');
    if (run.hung) {
        broken = true;
        return "hang";
    }
    if (run.signal != 0) {
        broken = true;
        return "signal " + std::to_string(run.signal);
    }
    if (run.exit_code == 3 && lines != 1) broken = true;
    if (run.exit_code == 124 || run.exit_code == 125 || (run.exit_code != 0 && run.exit_code != 3)) broken = true;
    return "exit " + std::to_string(run.exit_code) + ", " + std::to_string(lines) + " stderr line" + (lines == 1 ? "" : "s");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: vx_damage ISSUE_FILE FOLDER CASES [SEED]\n");
        return 2;
    }
    try {
        const std::filesystem::path issue = argv[1];
        const std::filesystem::path folder = std::filesystem::absolute(argv[2]);
        const int cases = std::stoi(argv[3]);
        const unsigned seed = argc > 4 ? static_cast<unsigned>(std::stoul(argv[4])) : 44u;
        const Bytes original = vx::test::read_bytes(issue);
        const vx::data::IssueTables tables = vx::archive::read_issue_tables(issue);
        const vx::test::IssueParts parts = vx::test::issue_parts(issue, tables);
        const std::string script = tour_script(tables);
        std::mt19937 random(seed);

        std::map<std::string, std::map<std::string, int>> counts;  // damage kind -> outcome -> cases
        int broken_cases = 0;
        for (int i = 0; i < cases; ++i) {
            const Damage d = damage(original, parts, random);
            const std::filesystem::path run_folder = folder / ("case-" + std::to_string(i));
            std::filesystem::remove_all(run_folder);
            std::filesystem::create_directories(run_folder);
            vx::test::write_bytes(run_folder / "RO#44.EXE", d.bytes);
            std::filesystem::permissions(run_folder / "RO#44.EXE", std::filesystem::perms::owner_all);
            const auto run = vx::test::run_watched(run_folder, script, {.time_limit = std::chrono::seconds(30)});
            bool broken = false;
            const std::string outcome = outcome_of(run, broken);
            ++counts[d.kind][outcome];
            if (broken) {
                ++broken_cases;
                std::printf("case %d (%s): %s: %s", i, d.kind.c_str(), outcome.c_str(), run.standard_error.c_str());
                if (run.standard_error.empty() || run.standard_error.back() != '\n') std::printf("\n");
            } else if (std::getenv("VX_DAMAGE_KEEP") == nullptr) {  // kept for a look when set
                std::filesystem::remove_all(run_folder);
                std::filesystem::remove_all(folder / ("case-" + std::to_string(i) + ".run"));
            }
        }
        for (const auto& [kind, outcomes] : counts) {
            for (const auto& [outcome, n] : outcomes) std::printf("%-16s %-28s %5d\n", kind.c_str(), outcome.c_str(), n);
        }
        std::printf("%d cases, seed %u: %d broke the rules (signal, hang, stuck script, or a fatal error without "
                    "exactly one line)\n", cases, seed, broken_cases);
        return broken_cases == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vx_damage: %s\n", error.what());
        return 2;
    }
}
