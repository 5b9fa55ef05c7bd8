# The start-up of a .COM program. DOS has loaded the image at offset 100h of one segment and entered
# it at its first byte, with CS, DS, ES and SS all on the program segment prefix. The compiled code
# is 32-bit code in a 16-bit segment: it addresses through the full ESP and takes DS = ES = SS, so
# everything is set up before DosMain is called, and DosMain never returns.

        .code16
        .section .text.start, "ax", @progbits
        .globl _start
_start:
        # Only 8086 instructions until the processor is known. On an 8086 or 80186 flag bits 12 to 15
        # cannot be cleared; on an 80286 in real mode bits 12 to 14 cannot be set.
        pushf
        pop     %ax
        mov     %ax, %cx
        and     $0x0fff, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        and     $0xf000, %ax
        cmp     $0xf000, %ax
        je      .Lnot_386
        mov     %cx, %ax
        or      $0x7000, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        push    %cx
        popf
        test    $0x7000, %ax
        jz      .Lnot_386

        # The word at offset 2 of the prefix is the first segment past the memory DOS gave us; the
        # image, .bss and the stack take the whole 64 KiB segment.
        mov     %cs, %ax
        mov     2, %bx
        sub     %ax, %bx
        cmp     $0x1000, %bx
        jb      .Lno_memory

        # SP never wraps and the upper half of ESP is 0, so 32-bit stack addressing stays in the
        # segment.
        movl    $__stack_top, %esp
        cld
        mov     $__bss_start, %di
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb

        mov     $0xa000, %ax
        mov     %ax, %gs

        mov     $__init_array_start, %si
.Lnext_constructor:
        cmp     $__init_array_end, %si
        jae     .Lconstructed
        push    %si
        calll   *(%si)
        pop     %si
        add     $4, %si
        jmp     .Lnext_constructor
.Lconstructed:
        calll   DosMain
        mov     $0x4c01, %ax
        int     $0x21

.Lnot_386:
        mov     $.Lnot_386_text, %dx
        mov     $.Lnot_386_end - .Lnot_386_text, %cx
        jmp     .Lrefuse
.Lno_memory:
        mov     $.Lno_memory_text, %dx
        mov     $.Lno_memory_end - .Lno_memory_text, %cx
.Lrefuse:
        mov     $0x4000, %ax
        mov     $2, %bx
        int     $0x21
        mov     $0x4c01, %ax
        int     $0x21

        .section .rodata.start, "a", @progbits
.Lnot_386_text:
        .ascii  "promo: needs an 80386 processor or later\r\n"
.Lnot_386_end:
.Lno_memory_text:
        .ascii  "promo: not enough memory: needs 64 KiB free\r\n"
.Lno_memory_end:

        .section .note.GNU-stack, "", @progbits
