# Cross-compiling for DOS: clang's real-mode code for a 386, no C or C++ library, a .COM image made
# by the linker script in platform/dos/. The program files build unchanged; PROMO_PLATFORM_DOS makes
# screen memory a GS-relative address space in platform/platform.h.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(PROMO_PLATFORM_DOS ON)

set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_ASM_COMPILER clang)

set(promo_dos_flags "-m16 -march=i386 -mno-sse -mno-mmx -mstack-alignment=4 -fno-pic -fno-pie")
set(CMAKE_CXX_FLAGS_INIT
    "${promo_dos_flags} -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics \
-fno-asynchronous-unwind-tables -fno-math-errno -DPROMO_PLATFORM_DOS")
set(CMAKE_ASM_FLAGS_INIT "${promo_dos_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -nostdlib -static -Wl,--build-id=none -Wl,--no-warn-rwx-segments")

# Nothing links without the start-up and the linker script, so the compiler checks build libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
