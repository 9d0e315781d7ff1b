# SVG art → atlases and bitmaps, plus particle configurations and the font, into ${POMI_ASSET_DIR}.
# Every folder assets/art/<AtlasName>/ becomes <AtlasName>.png with its atlas XML; empty folders are skipped.
file(MAKE_DIRECTORY ${POMI_ASSET_DIR})
set(POMI_ART_DIR ${CMAKE_CURRENT_SOURCE_DIR}/art)

# Atlas image name → atlas description name, as the game's asset table names them.
set(POMI_ATLAS_XML_AtlasTextureCommons AtlasXmlCommons)
set(POMI_ATLAS_XML_AtlasTextureGame1 AtlasTextureGameXml1)
set(POMI_ATLAS_XML_AtlasTextureGame2 AtlasTextureGameXml2)
set(POMI_ATLAS_XML_AtlasTextureGame3 AtlasTextureGameXml3)
set(POMI_ATLAS_XML_AtlasTextureGame4 AtlasTextureGameXml4)
set(POMI_ATLAS_XML_AtlasTextureDeco AtlasXmlDeco)
set(POMI_ATLAS_XML_AtlasTexturePomi AtlasXmlPomi)
set(POMI_ATLAS_XML_AtlasTextureBg AtlasXmlBg)
set(POMI_ATLAS_XML_AdfreeTexture AdfreeXml)
set(POMI_ATLAS_XML_AtlasTextureClassic AtlasXmlClassic)

# Folders that are not atlases of their own.
set(POMI_ART_SPECIAL bitmaps sticker)

# A file "from-<Atlas>.txt" in an atlas's folder lists frames of <Atlas> (names, or prefixes ending in '*')
# whose pixels go on this atlas's image instead, because the game draws them among this atlas's frames: one
# texture for both keeps them in one draw call. <Atlas>'s description still lists them, with this image's path.
file(GLOB POMI_ART_BORROWS CONFIGURE_DEPENDS ${POMI_ART_DIR}/*/from-*.txt)
set(POMI_ART_PAGES_DIR ${CMAKE_CURRENT_BINARY_DIR}/pages)
file(MAKE_DIRECTORY ${POMI_ART_PAGES_DIR})

function(pomi_art_atlas dir name xmlName trimFlag)
  file(GLOB svgs CONFIGURE_DEPENDS ${dir}/*.svg)
  if(NOT svgs)
    return()
  endif()
  set(png ${POMI_ASSET_DIR}/${name}.png)
  set(xml ${POMI_ASSET_DIR}/${xmlName}.xml)
  set(pageArgs "")
  set(pageDeps "")
  set(pageOutputs "")
  foreach(list ${POMI_ART_BORROWS})
    get_filename_component(host ${list} DIRECTORY)
    get_filename_component(host ${host} NAME)
    get_filename_component(guest ${list} NAME_WE)
    string(REGEX REPLACE "^from-" "" guest ${guest})
    set(fragment ${POMI_ART_PAGES_DIR}/${guest}-on-${host}.xml)
    if(host STREQUAL name)
      file(GLOB guestSvgs CONFIGURE_DEPENDS ${POMI_ART_DIR}/${guest}/*.svg)
      list(APPEND pageArgs --guest ${POMI_ART_DIR}/${guest} ${list} ${fragment})
      list(APPEND pageDeps ${list} ${guestSvgs})
      list(APPEND pageOutputs ${fragment})
    elseif(guest STREQUAL name)
      list(APPEND pageArgs --lent ${list} ${fragment})
      list(APPEND pageDeps ${list} ${fragment})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${png} ${xml} ${pageOutputs}
    COMMAND atlasbuilder atlas ${trimFlag} ${pageArgs} ${dir} ${png} ${xml} ${name}.png
    DEPENDS atlasbuilder ${svgs} ${pageDeps}
    COMMENT "Atlas ${name}"
    VERBATIM)
  set(POMI_ASSET_OUTPUTS ${POMI_ASSET_OUTPUTS} ${png} ${xml} PARENT_SCOPE)
endfunction()

file(GLOB POMI_ART_FOLDERS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${POMI_ART_DIR}/*)
foreach(dir ${POMI_ART_FOLDERS})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(name ${dir} NAME)
  if(name IN_LIST POMI_ART_SPECIAL)
    continue()
  endif()
  if(DEFINED POMI_ATLAS_XML_${name})
    set(xmlName ${POMI_ATLAS_XML_${name}})
  else()
    set(xmlName ${name}Xml)
  endif()
  # Every atlas image carries a little white, so untextured quads (a dimming veil) join its draw calls.
  pomi_art_atlas(${dir} ${name} ${xmlName} "--trim;--white")
endforeach()

# The sticker sheet is read region by region at its drawn size, so it is never trimmed.
if(IS_DIRECTORY ${POMI_ART_DIR}/sticker)
  pomi_art_atlas(${POMI_ART_DIR}/sticker StickerSheetImage StickerSheetXml "--no-trim")
endif()

# Single bitmaps (the logo, pop-up pictures, particle images, ...).
file(GLOB POMI_ART_BITMAPS CONFIGURE_DEPENDS ${POMI_ART_DIR}/bitmaps/*.svg)
foreach(svg ${POMI_ART_BITMAPS})
  get_filename_component(name ${svg} NAME_WE)
  set(png ${POMI_ASSET_DIR}/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND atlasbuilder bitmap ${svg} ${png}
    DEPENDS atlasbuilder ${svg}
    COMMENT "Bitmap ${name}"
    VERBATIM)
  list(APPEND POMI_ASSET_OUTPUTS ${png})
endforeach()

# Particle emitter configurations are used as they are.
file(GLOB POMI_PARTICLE_CONFIGS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/particles/*.xml)
foreach(cfg ${POMI_PARTICLE_CONFIGS})
  get_filename_component(fname ${cfg} NAME)
  set(out ${POMI_ASSET_DIR}/${fname})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${cfg} ${out}
    DEPENDS ${cfg}
    VERBATIM)
  list(APPEND POMI_ASSET_OUTPUTS ${out})
endforeach()

# The game's one font, registered as "GodoB": a rounded, bold face with Korean and Latin.
set(POMI_FONT_SOURCE /usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf)
if(EXISTS ${POMI_FONT_SOURCE})
  add_custom_command(OUTPUT ${POMI_ASSET_DIR}/GodoB.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${POMI_FONT_SOURCE} ${POMI_ASSET_DIR}/GodoB.ttf
    DEPENDS ${POMI_FONT_SOURCE}
    VERBATIM)
  list(APPEND POMI_ASSET_OUTPUTS ${POMI_ASSET_DIR}/GodoB.ttf)
else()
  message(WARNING "fonts-nanum is missing: ${POMI_FONT_SOURCE} (scripts/deps.sh installs it)")
endif()
