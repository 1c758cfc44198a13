#pragma once
// Writing a whole file so that a failure never costs the user the file they had.
//
// Every file the program writes (the data file, reports, the client list, templates, pictures)
// goes through WriteFileSafely. It writes a new file beside the target, checks every write, the
// flush to the disk and the size the disk reports, and only then renames it over the target.
// Where the folder takes no new file but the target itself may be written, the target is
// written in place, read back, and put back as it was when that fails.
//
// The new file is named "." + name + "." + process id + ".XXXXXX" (where the file system allows,
// only just before the rename). One left behind by a save that was killed is removed by the next
// save of the same target.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kolv {

// Writes the concatenation of `pieces` to `path` (a local 8-bit path). Nothing when the file on
// disk now holds exactly those bytes; otherwise the reason it does not, worded as the system
// words its errors ("No space left on device"), and the old file, if there was one, is as it was
// (where even that failed, the reason says so).
std::optional<std::string> WriteFileSafely(const std::string& path,
                                           std::initializer_list<std::string_view> pieces);

inline std::optional<std::string> WriteFileSafely(const std::string& path, std::string_view bytes) {
    return WriteFileSafely(path, {bytes});
}

// The fallback of WriteFileSafely for a folder that takes no new file: overwrites the existing
// file at `path`, reads it back, and when the bytes on disk are not the new ones writes the old
// bytes back. Not atomic: a crash during the write can leave the file cut short.
std::optional<std::string> WriteFileInPlace(const std::string& path,
                                            std::initializer_list<std::string_view> pieces);

}  // namespace kolv
