#include "archive/executable_image.h"

#include <gtest/gtest.h>

#include "archive/elf_fixture.h"
#include "archive/pe_fixture.h"
#include "common/fatal_error.h"

namespace vx::archive {
namespace {

std::uint64_t image_end_of(const std::vector<std::uint8_t>& file, std::size_t appended = 0) {
    std::vector<std::uint8_t> with_data = file;
    with_data.insert(with_data.end(), appended, 0xAB);
    return find_image_end(MemoryBytes("X", with_data)).end;
}

TEST(ImageEnd, AnElfImageEndsAtTheFurthestOfItsTablesSegmentsAndSections) {
    struct Case {
        const char* name;
        test::ElfShape shape;
        std::uint64_t end;
    };
    // Each row lets a different part win: the table ends at 512 + 3 x 64 = 704, the section at 300
    // + 1000 = 1300, the segment at 5000. The fixture's NOBITS section claims 1 << 30 bytes, so
    // counting it would break every row.
    const Case cases[] = {
        {"section header table last", {200, 64, 100, 512}, 512 + 192},
        {"a section past the table", {200, 300, 1000, 400}, 1300},
        {"a segment past everything", {5000, 64, 100, 512}, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto elf = test::make_elf64(c.shape);
        EXPECT_EQ(image_end_of(elf), c.end);
        EXPECT_EQ(image_end_of(elf, 777), c.end);  // data behind the image is not part of it
        EXPECT_EQ(find_image_end(MemoryBytes("X", elf)).kind, ImageKind::elf);
    }
}

TEST(ImageEnd, AnMzImageIsItsPagesLessTheUnusedPartOfTheLastOne) {
    struct Case {
        std::uint16_t pages;
        std::uint16_t last_page_bytes;
        std::uint64_t end;
    };
    // Three pages with 100 bytes used in the last give 2 x 512 + 100 = 1124; a last-page count of
    // 0 means a full page, so 3 x 512 = 1536.
    for (const Case& c : {Case{3, 0, 1536}, Case{3, 100, 1124}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.end);
        const auto mz = test::make_mz(c.pages, c.last_page_bytes, 2000);
        EXPECT_EQ(find_image_end(MemoryBytes("X", mz)).end, c.end);
        EXPECT_EQ(find_image_end(MemoryBytes("X", mz)).kind, ImageKind::mz);
    }
}

TEST(ImageEnd, APeImageEndsAtTheFurthestOfItsHeadersSectionsSymbolsAndCertificates) {
    using test::PeShape;
    struct Case {
        const char* name;
        PeShape shape;
        std::uint64_t end;
    };
    const Case cases[] = {
        {"sections only", {}, 0x1600},
        {"the furthest section listed first", {.sections = {{0x2000, 0x400}, {0x400, 0x200}}}, 0x2400},
        {"a section without file bytes, whatever its pointer", {.sections = {{0x400, 0x200}, {0x90000, 0}}}, 0x600},
        {"headers only", {.size_of_headers = 0x200, .sections = {}}, 0x200},
        {"headers longer than the section table", {.size_of_headers = 0x800, .sections = {}}, 0x800},
        {"a symbol table after the last section", {.symbols_at = 0x1600, .symbol_count = 100, .string_table_bytes = 0x150},
         0x1600 + 1800 + 0x150},
        {"an empty string table", {.symbols_at = 0x1600, .symbol_count = 10}, 0x1600 + 180 + 4},
        {"a string table length below its own field", {.symbols_at = 0x1600, .symbol_count = 10, .string_table_bytes = 0},
         0x1600 + 180 + 4},
        {"a certificate table after the sections", {.certificate_at = 0x1600, .certificate_bytes = 0x500}, 0x1B00},
        {"a PE32 program's certificate table",
         {.pe32_plus = false, .certificate_at = 0x1800, .certificate_bytes = 0x100}, 0x1900},
        {"symbols, then a certificate table",
         {.symbols_at = 0x1600, .symbol_count = 10, .string_table_bytes = 0x20, .certificate_at = 0x1800,
          .certificate_bytes = 0x208},
         0x1A08},
        {"a certificate table inside the sections", {.certificate_at = 0x800, .certificate_bytes = 0x100}, 0x1600},
        {"an optional header without data directories", {.optional_size = 96}, 0x1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pe = test::make_pe(c.shape);
        EXPECT_EQ(image_end_of(pe), c.end);
        EXPECT_EQ(image_end_of(pe, 777), c.end);  // data behind the image is not part of it
        EXPECT_EQ(find_image_end(MemoryBytes("X", pe)).kind, ImageKind::pe);
    }
}

TEST(ImageEnd, AnMzHeaderWhoseLfanewNamesNoPeHeaderIsADosProgram) {
    auto pe = test::make_pe({});
    test::put(pe, 0x3C, 0xFFFFFFF0, 4);
    const ExecutableImage past_the_file = find_image_end(MemoryBytes("X", pe));
    EXPECT_EQ(past_the_file.kind, ImageKind::mz);
    EXPECT_EQ(past_the_file.end, 1168u);  // the stub's 3 pages, 0x90 bytes in the last
    test::put(pe, 0x3C, test::pe_header_at, 4);
    pe[test::pe_header_at + 1] = 'X';  // "PX\0\0"
    EXPECT_EQ(find_image_end(MemoryBytes("X", pe)).kind, ImageKind::mz);
}

TEST(ImageEnd, PeHeadersThatPointPastTheFileOrMakeNoSenseAreErrorsNamingTheFile) {
    using test::PeShape;
    const auto poked = [](std::vector<std::uint8_t> bytes, std::size_t at, std::uint64_t value, int size) {
        test::put(bytes, at, value, size);
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* message;
    };
    const std::size_t coff = test::pe_header_at + 4;
    const Case cases[] = {
        {"section data cut off", test::make_pe({}, 0x1500),
         "X.EXE: PE section at byte 1536 reaches past the end of the file"},
        {"symbol table cut off", test::make_pe({.symbols_at = 0x1600, .symbol_count = 100}, 0x1600 + 100),
         "X.EXE: PE symbol table at byte 5632 reaches past the end of the file"},
        {"string table longer than the file",
         test::make_pe({.symbols_at = 0x1600, .symbol_count = 10, .string_table_bytes = 0x7FFFFFFF}, 0x1600 + 200),
         "X.EXE: PE string table at byte 5812 reaches past the end of the file"},
        {"certificate table cut off", test::make_pe({.certificate_at = 0x1600, .certificate_bytes = 0x500}, 0x1700),
         "X.EXE: PE certificate table at byte 5632 reaches past the end of the file"},
        {"certificate table beyond 4 GiB",
         test::make_pe({.certificate_at = 0xFFFFFF00, .certificate_bytes = 0x200}, 0x1600),
         "X.EXE: PE certificate table at byte 4294967040 reaches past the end of the file"},
        {"optional header cut off", test::make_pe({}, test::pe_optional_at + 100),
         "X.EXE: PE headers at byte 0 reaches past the end of the file"},
        {"optional header too small for SizeOfHeaders", test::make_pe({.optional_size = 16}),
         "X.EXE: PE optional header too small"},
        {"unknown optional header magic", poked(test::make_pe({}), test::pe_optional_at, 0x207, 2),
         "X.EXE: unknown PE optional header magic 519"},
        {"65535 sections", poked(test::make_pe({}), coff + 2, 0xFFFF, 2),
         "X.EXE: PE section table at byte 392 reaches past the end of the file"},
        {"SizeOfHeaders past the end", poked(test::make_pe({}), test::pe_optional_at + 60, 0x10000, 4),
         "X.EXE: PE headers (SizeOfHeaders) at byte 0 reaches past the end of the file"},
        // The signature is there but not the COFF header: what is left is the DOS stub's MZ header.
        {"COFF header cut off", test::make_pe({}, test::pe_header_at + 10),
         "X.EXE: MZ image of 1168 bytes is longer than the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            find_image_end(MemoryBytes("X.EXE", c.file));
            ADD_FAILURE() << "accepted";
        } catch (const FatalError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(ImageEnd, HeadersThatPointPastTheFileOrNoExecutableAreErrorsNamingTheFile) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* message;
    };
    auto elf = test::make_elf64({});
    // The default image is 704 bytes long, so losing one byte leaves the section table, bytes 512
    // to 703, incomplete.
    auto cut_elf = std::vector<std::uint8_t>(elf.begin(), elf.end() - 1);
    const Case cases[] = {
        {"section table cut off", cut_elf, "X.EXE: ELF section header table at byte 512 reaches past the end of the file"},
        {"MZ image longer than the file", test::make_mz(10, 0, 2000), "X.EXE: MZ image of 5120 bytes is longer than the file"},
        {"MZ without pages", test::make_mz(0, 0, 2000), "X.EXE: MZ header gives no valid image size"},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "X.EXE: not an executable (neither ELF nor MZ)"},
        {"empty", {}, "X.EXE: not an executable (neither ELF nor MZ)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            find_image_end(MemoryBytes("X.EXE", c.file));
            // Reached only when nothing was thrown; without it an accepted file would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const FatalError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace vx::archive
