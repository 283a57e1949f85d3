/*
 * Reads and writes files whole for the host tools, and checks that an output is not one of the
 * inputs. Every path arrives as UTF-8 text and passes through pathOf before any file-system call.
 * Reading is bounded by mostBytes twice: once by a regular file's reported size, and again as the
 * bytes arrive. Writing goes to the file ReplacingFile names and reaches path only through commit.
 */
#include "hosts/common/HostFiles.h"

#include "hosts/common/ReplacingFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace hostcli {

std::filesystem::path pathOf(const std::string& path)
{
    // u8path turns the UTF-8 text into the native path form, which is wide text on Windows.
    return std::filesystem::u8path(path);
}

bool readWholeFile(const std::string& path, size_t mostBytes, std::vector<uint8_t>& bytes, std::string& error)
{
    const std::filesystem::path file = pathOf(path);
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(file, code);
    if (!std::filesystem::exists(status)) {
        error = "cannot read '" + path + "': there is no such file";
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        error = "cannot read '" + path + "': it is a folder, not a file";
        return false;
    }
    // Streams give no honest size for pipes and devices: their contents are read, bounded all the same.
    if (std::filesystem::is_regular_file(status)) {
        // If file_size fails, code is set and the size check is skipped; the bound in the read
        // loop below still applies.
        const std::uintmax_t size = std::filesystem::file_size(file, code);
        if (!code && size > mostBytes) {
            error = "cannot read '" + path + "': at " + std::to_string(size) + " bytes it is larger than the " +
                    std::to_string(mostBytes) + " this host reads";
            return false;
        }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read '" + path + "': " + std::strerror(errno);
        return false;
    }
    bytes.clear();
    char block[65536];
    while (in) {
        in.read(block, sizeof block);
        const auto got = static_cast<size_t>(in.gcount());
        // The bound is checked before inserting, so bytes never exceeds mostBytes. With mostBytes
        // 100000, the second full 65536-byte block makes 131072 and the read is refused.
        if (bytes.size() + got > mostBytes) {
            error = "cannot read '" + path + "': it is larger than the " + std::to_string(mostBytes) +
                    " bytes this host reads";
            return false;
        }
        bytes.insert(bytes.end(), block, block + got);
    }
    // Reaching the end sets eofbit and failbit, which end the loop normally; only badbit means the
    // read itself failed.
    if (in.bad()) {
        error = "cannot read all of '" + path + "'";
        return false;
    }
    return true;
}

bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    ReplacingFile file(path);
    std::ofstream out(pathOf(file.path()), std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The buffered write may fail only when close flushes, so the stream's state is checked after
    // close.
    out.close();
    if (!out) {
        error = "cannot write all of '" + path + "' (a full disk?); " + file.leftAfterFailure();
        return false;
    }
    return file.commit(error);
}

bool outputIsAnInput(const std::string& output, const std::vector<std::string>& inputs, std::string& error)
{
    for (const std::string& input : inputs) {
        std::error_code code;
        // Fails (false) when either does not exist: a file that is not there cannot be overwritten.
        if (std::filesystem::equivalent(pathOf(output), pathOf(input), code)) {
            error = "the output '" + output + "' is the input '" + input + "': give another output file";
            // The first input that matches ends the search, and error names that input.
            return true;
        }
    }
    return false;
}

}  // namespace hostcli
