add_library(vestrum_warnings INTERFACE)
target_compile_options(vestrum_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)

option(VESTRUM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VESTRUM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
