# The libraries of the web build, as the targets the native build takes from
# find_package and pkg-config, from the prefix that scripts/web fills with
# cmake/web/deps (and with the header-only libraries copied from the system).
if(NOT BRASCOTTO_WEB_PREFIX OR NOT EXISTS "${BRASCOTTO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "BRASCOTTO_WEB_PREFIX must name the web libraries' prefix (scripts/web builds it)")
endif()
set(P "${BRASCOTTO_WEB_PREFIX}")

function(web_library name)
  cmake_parse_arguments(A "" "" "LIBS;INCLUDES;DEPS;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib ${A_LIBS})
    list(APPEND libs "${P}/lib/lib${lib}.a")
  endforeach()
  target_include_directories(${name} INTERFACE ${A_INCLUDES})
  target_link_libraries(${name} INTERFACE ${libs} ${A_DEPS})
  target_link_options(${name} INTERFACE ${A_LINK})
endfunction()

web_library(SDL2::SDL2 LIBS SDL2 INCLUDES "${P}/include/SDL2")
web_library(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf freetype DEPS SDL2::SDL2)
# SDL's audio asks the browser to resume it on the first touch through helpers
# that emscripten leaves out unless asked; their names start with '$', which
# no shell quoting carries through CMake and ninja, so a response file does
web_library(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer DEPS SDL2::SDL2
            LINK "@${CMAKE_CURRENT_LIST_DIR}/sdl-audio.rsp")
web_library(PkgConfig::BULLET LIBS BulletCollision LinearMath INCLUDES "${P}/include/bullet")
web_library(glm::glm INCLUDES "${P}/include")
web_library(nlohmann_json::nlohmann_json INCLUDES "${P}/include")
web_library(CLI11::CLI11 INCLUDES "${P}/include")
