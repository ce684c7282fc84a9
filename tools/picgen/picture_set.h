// The files the generator writes: which picture goes where, in which format.
#pragma once

#include <span>
#include <string_view>

#include "indexed_image.h"

namespace vx::picgen {

enum class FileFormat { pcx, pic };

struct PictureFile {
    std::string_view name;  // for --only and messages
    std::string_view path;  // relative to the output folder
    FileFormat format;
    art_kit::IndexedImage (*render)();
};

std::span<const PictureFile> picture_files();

}  // namespace vx::picgen
