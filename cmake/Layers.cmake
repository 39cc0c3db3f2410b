# Which layer a source file belongs to, told by the namespace its code lives in.
# The subsystem folders hold both the framework (namespaces Kestravel::...) and
# the game (Brascotto and the global namespace), side by side, one folder per
# subsystem; a file whose code opens a Kestravel namespace and no Brascotto one
# is the framework's. The build (the kestravel library) and the include
# boundary check both ask here, so they can never disagree.
#
#   brascotto_layer_of(<path relative to src/> <absolute path> <out variable>)
# sets the variable to engine, program, tools, scene, framework or game.
function(brascotto_layer_of relative absolute out)
  if(relative MATCHES "^platform/")
    set(layer engine)
  elseif(relative MATCHES "^app/")
    set(layer program)
  elseif(relative MATCHES "^tools/")
    set(layer tools)
  elseif(relative MATCHES "^scene/")
    # the scene wires both layers together; it names framework namespaces
    # in forward declarations, which make no file of the framework
    set(layer scene)
  else()
    file(STRINGS "${absolute}" framework REGEX "^[ \t]*namespace[ \t]+Kestravel([ \t:{]|$)" LIMIT_COUNT 1)
    file(STRINGS "${absolute}" game REGEX "^[ \t]*namespace[ \t]+Brascotto([ \t:{]|$)" LIMIT_COUNT 1)
    if(framework AND NOT game)
      set(layer framework)
    else()
      set(layer game)
    endif()
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()
