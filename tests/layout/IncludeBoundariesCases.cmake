# Runs IncludeBoundaries.cmake on small source trees written here, one per
# case, and checks that it passes or names the breach.
#   cmake -DCHECKER=IncludeBoundaries.cmake -DWORK_DIR=dir -P IncludeBoundariesCases.cmake
# A case: the including file | its include line | "ok" or what the breach report says.
set(cases
  "platform/Scene.cpp|#include \"platform/Transform.h\"|ok"
  "platform/window/GlRenderer.cpp|#include \"platform/Renderer.h\"|ok"
  "platform/Scene.cpp|#include <vector>|ok"
  "platform/Scene.cpp|// #include \"rules/Game.h\"|ok"
  "platform/Scene.cpp|#include \"rules/Game.h\"|platform/Scene.cpp:1: the engine layer includes \"rules/Game.h\""
  "platform/Scene.h|#  include <rules/Game.h>|platform/Scene.h:1: the engine layer includes \"rules/Game.h\""
  "platform/Scene.cpp|#include \"../rules/Game.h\"|platform/Scene.cpp:1: the engine layer includes \"rules/Game.h\""
  "platform/window/GlRenderer.cpp|#include \"app/Options.h\"|platform/window/GlRenderer.cpp:1: the engine layer includes \"app/Options.h\""
  "rules/Game.cpp|#include \"platform/Scene.h\"|ok"
  "rules/Game.cpp|#include \"platform/window/WindowHost.h\"|rules/Game.cpp:1: game code includes the backend header \"platform/window/WindowHost.h\""
  "rules/Game.h|#include \"platform/headless/HeadlessHost.h\"|rules/Game.h:1: game code includes the backend header \"platform/headless/HeadlessHost.h\""
  "tools/DemoScene.cpp|#include \"../platform/window/WindowHost.h\"|tools/DemoScene.cpp:1: game code includes the backend header \"platform/window/WindowHost.h\""
  "app/main.cpp|#include \"platform/window/WindowHost.h\"|ok"
  "app/main.cpp|#include \"rules/Game.h\"|ok"
  "menus/Touch.cpp|#include \"menus/MenuBase.h\"\nnamespace Kestravel::UI {}|ok"
  "menus/Touch.cpp|#include \"platform/Scene.h\"\nnamespace Kestravel::UI {}|ok"
  "menus/Touch.cpp|#include \"rules/Game.h\"\nnamespace Kestravel::UI {}|menus/Touch.cpp:1: the framework includes the game's \"rules/Game.h\""
  "menus/Touch.cpp|#include \"scene/GameScene.h\"\nnamespace Kestravel::UI {}|menus/Touch.cpp:1: the framework includes the game's \"scene/GameScene.h\""
  "menus/Touch.cpp|#include \"rules/Game.h\"\nnamespace Kestravel::UI {}\nnamespace Brascotto {}|ok"
  "menus/Touch.h|#include \"platform/window/WindowHost.h\"\nnamespace Kestravel::UI {}|menus/Touch.h:1: game code includes the backend header \"platform/window/WindowHost.h\""
)
# every tree holds these, so each include above names a header that exists
set(headers platform/Scene.h platform/Transform.h platform/Renderer.h platform/window/WindowHost.h
    platform/headless/HeadlessHost.h rules/Game.h app/Options.h scene/GameScene.h)
# and this framework header, which the framework may include
set(framework_headers menus/MenuBase.h)

set(failures 0)
set(index 0)
foreach(case IN LISTS cases)
  math(EXPR index "${index} + 1")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 source)
  list(GET fields 1 include)
  list(GET fields 2 expected)
  set(tree "${WORK_DIR}/case${index}")
  file(REMOVE_RECURSE "${tree}")
  foreach(header IN LISTS headers)
    file(WRITE "${tree}/${header}" "#pragma once\n")
  endforeach()
  foreach(header IN LISTS framework_headers)
    file(WRITE "${tree}/${header}" "#pragma once\nnamespace Kestravel::UI {}\n")
  endforeach()
  file(WRITE "${tree}/${source}" "${include}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -P "${CHECKER}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "ok")
    if(NOT result EQUAL 0)
      message("case ${index} (${source}: ${include}): reported a breach where there is none:\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    string(FIND "${output}" "${expected}" found)
    if(result EQUAL 0 OR found EQUAL -1)
      message("case ${index} (${source}: ${include}): expected a failure saying\n  ${expected}\ngot (exit ${result}):\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
message("all ${index} cases as expected")
