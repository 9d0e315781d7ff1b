# Sounds are synthesised by tools/soundgen; they are rebuilt only when the tool changes.
set(POMI_SOUND_NAMES msound0 music0 music1 SOUND_BUY0 SOUND_BUY1 SOUND_BUY2)
foreach(i RANGE 12)
  list(APPEND POMI_SOUND_NAMES csound${i})
endforeach()
foreach(i RANGE 21)
  list(APPEND POMI_SOUND_NAMES sound${i})
endforeach()
set(POMI_SOUND_FILES "")
foreach(n ${POMI_SOUND_NAMES})
  list(APPEND POMI_SOUND_FILES ${POMI_ASSET_DIR}/sounds/${n}.wav)
endforeach()
add_custom_command(
  OUTPUT ${POMI_SOUND_FILES}
  COMMAND soundgen ${POMI_ASSET_DIR}/sounds
  DEPENDS soundgen
  COMMENT "Synthesising the game sounds"
  VERBATIM)
list(APPEND POMI_ASSET_OUTPUTS ${POMI_SOUND_FILES})
