# Warnings on for every target of ours, errors where the build asks for them.
function(promo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wold-style-cast)
  if(PROMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(PROMO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
