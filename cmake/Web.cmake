# The browser build of the game (emcc): links vexmire.js and vexmire.wasm,
# packs the generated resources and the Comic Neue face into vexmire.data,
# and puts them beside index.html in web/ of the build tree, a folder any
# static web server can serve. The art and sound generators are native build
# tools: a native build tree runs them and this build packs what they wrote.
set(VEXMIRE_NATIVE_RESOURCES ${PROJECT_SOURCE_DIR}/build/Resources CACHE PATH
    "Resources/ written by a native build's generators, packed into the web build")
set(VEXMIRE_COMIC_NEUE_DIR /usr/share/fonts/opentype/comic-neue CACHE PATH
    "Where Debian's fonts-comic-neue keeps its files")
if(NOT EXISTS ${VEXMIRE_NATIVE_RESOURCES}/Graphics)
  message(FATAL_ERROR "No generated resources in ${VEXMIRE_NATIVE_RESOURCES}: build the "
                      "native target vexmire_resources first (scripts/web.sh does).")
endif()

set(VEXMIRE_SITE_DIR ${CMAKE_BINARY_DIR}/web)
set(web_src ${PROJECT_SOURCE_DIR}/web)

# Two header folders of the host, and nothing else of /usr/include: the
# OpenAL Soft headers (plain OpenAL 1.1 plus the extension constants; emcc's
# own AL headers lack alext.h and efx.h) and Debian's libstb-dev (stb_image,
# stb_image_write, stb_truetype, stb_vorbis).
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
file(CREATE_LINK /usr/include/AL ${web_include}/AL SYMBOLIC)
file(CREATE_LINK /usr/include/stb ${web_include}/stb SYMBOLIC)
target_include_directories(quorin SYSTEM BEFORE PUBLIC ${web_include})

file(GLOB_RECURSE web_resources ${VEXMIRE_NATIVE_RESOURCES}/*)
set(web_fonts)
set(web_font_args)
foreach(face Regular Bold Italic BoldItalic)
  set(font ${VEXMIRE_COMIC_NEUE_DIR}/ComicNeue-${face}.otf)
  list(APPEND web_fonts ${font})
  list(APPEND web_font_args "SHELL:--preload-file ${font}@/Fonts/ComicNeue-${face}.otf")
endforeach()
# The face's licence goes wherever the face goes.
set(web_font_licence ${PROJECT_SOURCE_DIR}/dist/licenses/ComicNeue-OFL.txt)
list(APPEND web_fonts ${web_font_licence})
list(APPEND web_font_args "SHELL:--preload-file ${web_font_licence}@/Fonts/ComicNeue-OFL.txt")

# The page is the game's data folder: Resources/ sits at the root of its
# file system, where the game starts.
target_compile_definitions(vexmire PRIVATE VEXMIRE_VERSION="${PROJECT_VERSION}"
                           VEXMIRE_DATA_DIR_FROM_BIN=".")

# The first screens' files go into vexmire.data, which the page waits for;
# the rest into vexmire-later.data, fetched after the first frame
# (web/pack.py, the list in web/first-screens.txt).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(web_first ${CMAKE_BINARY_DIR}/web-first)
set(web_pack_stamp ${web_first}/packed.stamp)
add_custom_command(
  OUTPUT ${web_pack_stamp} ${VEXMIRE_SITE_DIR}/vexmire-later.data ${VEXMIRE_SITE_DIR}/vexmire-later.json
  COMMAND ${Python3_EXECUTABLE} ${web_src}/pack.py ${VEXMIRE_NATIVE_RESOURCES}
          ${web_src}/first-screens.txt ${web_first} ${VEXMIRE_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_pack_stamp}
  DEPENDS ${web_src}/pack.py ${web_src}/first-screens.txt ${web_resources}
  COMMENT "Splitting the resources into the first screens' and the later download")
add_custom_target(vexmire_pack DEPENDS ${web_pack_stamp})
add_dependencies(vexmire vexmire_pack)

target_link_options(vexmire PRIVATE
  # The game's loops run as they are and yield once a frame.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  # WebGL 2 (1 where missing) plus client-side vertex arrays (the text
  # module draws from them).
  -sMAX_WEBGL_VERSION=2 -sFULL_ES2
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sFORCE_FILESYSTEM
  "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS']"
  -lopenal -lidbfs.js
  "SHELL:--pre-js ${web_src}/pre.js"
  "SHELL:--preload-file ${web_first}/Resources@/Resources"
  ${web_font_args})
set_target_properties(vexmire PROPERTIES
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${VEXMIRE_SITE_DIR}
  LINK_DEPENDS "${web_src}/pre.js;${web_pack_stamp};${web_fonts}")

# Beside the page: the loading page's logo (the title of the main menu's
# picture), the tab's icon (the desktop icon a native build drew), and the
# licences of the game and of what the site carries.
find_program(VEXMIRE_CONVERT convert REQUIRED)
set(web_icon ${VEXMIRE_NATIVE_RESOURCES}/../icons/hicolor/48x48/apps/io.github.vexmire.Vexmire.png)
set(web_site_files ${VEXMIRE_SITE_DIR}/index.html ${VEXMIRE_SITE_DIR}/boot.js
    ${VEXMIRE_SITE_DIR}/logo.png
    ${VEXMIRE_SITE_DIR}/favicon.png
    ${VEXMIRE_SITE_DIR}/LICENSE ${VEXMIRE_SITE_DIR}/THIRD_PARTY.md
    ${VEXMIRE_SITE_DIR}/ComicNeue-OFL.txt)
add_custom_command(
  OUTPUT ${web_site_files}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_src}/index.html ${web_src}/boot.js ${VEXMIRE_SITE_DIR}
  COMMAND ${VEXMIRE_CONVERT} ${VEXMIRE_NATIVE_RESOURCES}/Graphics/background_main_menu.png
          -crop 480x180+615+20 +repage -strip ${VEXMIRE_SITE_DIR}/logo.png
  COMMAND ${CMAKE_COMMAND} -E copy ${web_icon} ${VEXMIRE_SITE_DIR}/favicon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/THIRD_PARTY.md ${web_font_licence} ${VEXMIRE_SITE_DIR}
  DEPENDS ${web_src}/index.html ${web_src}/boot.js ${VEXMIRE_NATIVE_RESOURCES}/Graphics/background_main_menu.png
          ${web_icon} ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/THIRD_PARTY.md ${web_font_licence})
add_custom_target(vexmire_page ALL DEPENDS ${web_site_files})
add_dependencies(vexmire vexmire_page)

# The first screens' data file's size and CRC-32, which the page checks
# (vexmire.json), then every text and data file also as .gz and .br beside
# it, for servers that send them with a Content-Encoding (scripts/serve.py;
# README).
add_custom_command(TARGET vexmire POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${web_src}/seal.py ${VEXMIRE_SITE_DIR}
  COMMAND ${Python3_EXECUTABLE} ${web_src}/compress.py ${VEXMIRE_SITE_DIR}
  COMMENT "Compressing the site's files")

# The driver's option table (tests/support/DriverOptionCases.h) built for the
# browser and run by node in its test: a `long` is 32 bits here, so a range
# that holds on the desktop may not.
add_executable(driver_options_check EXCLUDE_FROM_ALL
               ${PROJECT_SOURCE_DIR}/tests/web/driver_options_check.cpp)
target_include_directories(driver_options_check PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(driver_options_check PRIVATE vexmire_game vexmire_devtools quorin)
# Compiled at once: node's fetch takes no file path for the .wasm.
target_link_options(driver_options_check PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH
                    -sWASM_ASYNC_COMPILATION=0 -lopenal)
set_target_properties(driver_options_check PROPERTIES SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
