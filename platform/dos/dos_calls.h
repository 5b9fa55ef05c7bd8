// The DOS functions (interrupt 21h) the DOS build uses, by name.
#ifndef PROMO_PLATFORM_DOS_DOS_CALLS_H_
#define PROMO_PLATFORM_DOS_DOS_CALLS_H_

#include <cstdint>

namespace platform::dos {

using FileHandle = std::uint16_t;
inline constexpr FileHandle kStandardInput = 0;
inline constexpr FileHandle kStandardOutput = 1;
inline constexpr FileHandle kStandardError = 2;

// Function 40h: writes `count` bytes. False unless all of them were written.
bool WriteToHandle(FileHandle handle, const void* bytes, std::uint16_t count);

// Writes a NUL-terminated text followed by CR LF.
bool WriteLine(FileHandle handle, const char* text);

// Function 3Ch: creates or truncates the file named by the NUL-terminated `path`, opened for
// writing. False if DOS refuses.
bool CreateFile(const char* path, FileHandle& handle);

// Function 3Eh.
void CloseHandle(FileHandle handle);

// Function 4Ch: ends the program with `exit_code`, which a batch file sees as the errorlevel.
[[noreturn]] void Terminate(std::uint8_t exit_code);

// The command tail of the program segment prefix (offset 80h): what followed the program's name on
// the command line, at most 126 characters, NUL-terminated here in place of DOS's CR.
const char* CommandTail();

}  // namespace platform::dos

#endif  // PROMO_PLATFORM_DOS_DOS_CALLS_H_
