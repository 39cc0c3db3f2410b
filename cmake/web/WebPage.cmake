# The program as a web page: brascotto.js, .wasm and .data (the assets and the
# fonts) and index.html, all in the build folder.
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The fonts carry only the glyphs the program can draw: every character of the
# texts file and of the program's own strings, and printable ASCII. They are
# preloaded at the paths the program opens them from (localization/GameFonts.h,
# platform/Font.cpp).
set(WEB_FONT_DIR "${CMAKE_CURRENT_BINARY_DIR}/web-fonts")
set(LATIN_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(CHINESE_FONT_SOURCE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
file(GLOB_RECURSE WEB_TEXT_SOURCES CONFIGURE_DEPENDS src/*.cpp src/*.h)
add_custom_command(
  OUTPUT ${WEB_FONT_DIR}/latin.ttf ${WEB_FONT_DIR}/chinese.ttf ${WEB_FONT_DIR}/characters.txt
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/subset_fonts.py
          --pyftsubset ${PYFTSUBSET} --texts ${CMAKE_CURRENT_SOURCE_DIR}/assets/Language/texts.json
          --sources ${CMAKE_CURRENT_SOURCE_DIR}/src --out ${WEB_FONT_DIR}
          --font ${LATIN_FONT_SOURCE}:0:latin.ttf --font ${CHINESE_FONT_SOURCE}:0:chinese.ttf
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/subset_fonts.py ${CMAKE_CURRENT_SOURCE_DIR}/assets/Language/texts.json
          ${WEB_TEXT_SOURCES} ${LATIN_FONT_SOURCE} ${CHINESE_FONT_SOURCE}
  COMMENT "Cutting the fonts down to the program's characters")
add_custom_target(web_fonts DEPENDS ${WEB_FONT_DIR}/latin.ttf ${WEB_FONT_DIR}/chinese.ttf)
add_dependencies(brascotto web_fonts)

file(GLOB_RECURSE WEB_ASSETS CONFIGURE_DEPENDS assets/*)
set_target_properties(brascotto PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${WEB_FONT_DIR}/latin.ttf;${WEB_FONT_DIR}/chinese.ttf;${WEB_ASSETS}")
target_link_options(brascotto PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -lidbfs.js
  "SHELL:-sEXPORTED_FUNCTIONS=['_main','_brascotto_status','_brascotto_run_shared_saves','_brascotto_recording','_brascotto_back','_brascotto_away','_brascotto_safe_insets']"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONT_DIR}/latin.ttf@${LATIN_FONT_SOURCE}"
  "SHELL:--preload-file ${WEB_FONT_DIR}/chinese.ttf@${CHINESE_FONT_SOURCE}")

# the page's games-server line: the shared scores service its games go to (docs/web.md)
set(BRASCOTTO_GAMES_SERVER "" CACHE STRING "The scores service's address the page uses (http(s)://host[:port]); empty: none")
if(NOT BRASCOTTO_GAMES_SERVER STREQUAL "" AND NOT BRASCOTTO_GAMES_SERVER STREQUAL "none" AND
   NOT BRASCOTTO_GAMES_SERVER MATCHES "^https?://[^ \"'<>&?#]+$")
  message(FATAL_ERROR "BRASCOTTO_GAMES_SERVER is an address, http(s)://host[:port], or none: ${BRASCOTTO_GAMES_SERVER}")
endif()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html @ONLY)

# ---- the installable app: the painted icon, the manifest and the offline copy

# the icon painter, built for node (which runs emcc itself): the page's icons
# are painted by the same code as the emblem on the game's banner
add_executable(brascotto-icon src/app/icon/IconMain.cpp)
brascotto_warnings(brascotto-icon)
target_link_libraries(brascotto-icon PRIVATE game)
set_target_properties(brascotto-icon PROPERTIES SUFFIX ".js")
# one file: the wasm inside the script, which this emscripten would otherwise fetch, and node cannot by path
target_link_options(brascotto-icon PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1)
set(WEB_ICON_SIZES 192 512)
set(WEB_ICONS "")
foreach(size ${WEB_ICON_SIZES})
  list(APPEND WEB_ICONS "${CMAKE_CURRENT_BINARY_DIR}/brascotto-${size}.png")
endforeach()
# the emulator emscripten names is node with flags this node may not know: node alone runs it
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 WEB_NODE)
add_custom_command(OUTPUT ${WEB_ICONS}
  COMMAND ${WEB_NODE} $<TARGET_FILE:brascotto-icon> ${CMAKE_CURRENT_BINARY_DIR} ${WEB_ICON_SIZES}
  DEPENDS brascotto-icon
  COMMENT "Painting the page's icons")

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/manifest.webmanifest
               ${CMAKE_CURRENT_BINARY_DIR}/manifest.webmanifest COPYONLY)

# The service worker names every file of the build with its SHA-256; its cache
# is named after them all, so a new build is a new worker with a new cache.
set(WEB_OFFLINE_FILES index.html brascotto.js brascotto.wasm brascotto.data manifest.webmanifest)
foreach(size ${WEB_ICON_SIZES})
  list(APPEND WEB_OFFLINE_FILES brascotto-${size}.png)
endforeach()
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/sw.js
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/offline.py
          --template ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/sw.js --dir ${CMAKE_CURRENT_BINARY_DIR}
          --out ${CMAKE_CURRENT_BINARY_DIR}/sw.js ${WEB_OFFLINE_FILES}
  DEPENDS brascotto $<TARGET_FILE:brascotto> ${WEB_ICONS} ${CMAKE_CURRENT_BINARY_DIR}/index.html
          ${CMAKE_CURRENT_BINARY_DIR}/manifest.webmanifest
          ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/offline.py ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/sw.js
  COMMENT "Writing the service worker of this build")
add_custom_target(web_offline ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/sw.js)
# The same game for Node: `node brascotto-node.js --headless --replay FILE
# --summary` replays a recording with the page's own code and arithmetic (the
# same objects linked for Node instead of a browser), for a verifier of the
# page's recordings. The assets and the cut-down fonts sit at the paths the page
# preloads them to; node-replay.js reads FILE from the machine's disk into the
# program's file system before main runs.
add_executable(brascotto-node src/app/main.cpp src/app/Session.cpp)
brascotto_warnings(brascotto-node)
# what the page links and defines, whatever that becomes
get_target_property(BRASCOTTO_LIBRARIES brascotto LINK_LIBRARIES)
get_target_property(BRASCOTTO_DEFINITIONS brascotto COMPILE_DEFINITIONS)
target_link_libraries(brascotto-node PRIVATE ${BRASCOTTO_LIBRARIES})
target_compile_definitions(brascotto-node PRIVATE ${BRASCOTTO_DEFINITIONS})
add_dependencies(brascotto-node web_fonts)
set_target_properties(brascotto-node PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${WEB_FONT_DIR}/latin.ttf;${WEB_FONT_DIR}/chinese.ttf;${WEB_ASSETS};${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/node-replay.js")
target_link_options(brascotto-node PRIVATE
  -sENVIRONMENT=node -sEXIT_RUNTIME=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/node-replay.js"
  "SHELL:--embed-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--embed-file ${WEB_FONT_DIR}/latin.ttf@${LATIN_FONT_SOURCE}"
  "SHELL:--embed-file ${WEB_FONT_DIR}/chinese.ttf@${CHINESE_FONT_SOURCE}")
