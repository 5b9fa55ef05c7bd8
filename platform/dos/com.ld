/* The layout of a .COM program: one segment, the image loaded at offset 100h after the program
   segment prefix and entered at its first byte, then .bss, then the stack, all below 64 KiB so that
   every offset is a 16-bit one. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_TOP = 0xFFF0;
MINIMUM_STACK_BYTES = 0x1000;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.text.start))
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
  }
  .data : { *(.data .data.*) }
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  __stack_top = STACK_TOP;
  ASSERT(__bss_end + MINIMUM_STACK_BYTES <= __stack_top,
         "the image, .bss and a 4 KiB stack do not fit in one 64 KiB segment")
  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array*) }
}
