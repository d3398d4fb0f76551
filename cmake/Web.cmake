# The web game: emscripten (emcmake), with SDL2, SDL2_ttf, SDL2_mixer, freetype and Bullet built for it by
# scripts/web-libs into SCRAPDASH_WEB_LIBS. Header-only libraries (glm, nlohmann-json, stb)
# come from the Debian packages, through a folder that holds only them, so no host header
# is seen by the wasm compiler.
set(SCRAPDASH_WEB_LIBS "" CACHE PATH "Prefix of the web libraries (scripts/web-libs prints it)")
if(NOT IS_DIRECTORY "${SCRAPDASH_WEB_LIBS}")
  message(FATAL_ERROR "SCRAPDASH_WEB_LIBS is not a folder: \"${SCRAPDASH_WEB_LIBS}\" (run bash scripts/web)")
endif()
set(SCRAPDASH_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(SCRAPDASH_BUILD_BENCH OFF CACHE BOOL "" FORCE)
list(APPEND CMAKE_FIND_ROOT_PATH "${SCRAPDASH_WEB_LIBS}")
list(APPEND CMAKE_PREFIX_PATH "${SCRAPDASH_WEB_LIBS}")

# emscripten's sysroot has an SDL2 config of its own that asks for its SDL port (a download):
# ours are named outright.
set(SDL2_DIR "${SCRAPDASH_WEB_LIBS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(SDL2_ttf_DIR "${SCRAPDASH_WEB_LIBS}/lib/cmake/SDL2_ttf" CACHE PATH "" FORCE)
set(SDL2_mixer_DIR "${SCRAPDASH_WEB_LIBS}/lib/cmake/SDL2_mixer" CACHE PATH "" FORCE)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# The static builds export *-static targets; the engine links the plain names.
foreach(lib SDL2 SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

set(BULLET_INCLUDE_DIRS "${SCRAPDASH_WEB_LIBS}/include/bullet")
set(BULLET_LIBRARIES)
foreach(lib BulletSoftBody BulletDynamics BulletCollision LinearMath)
  list(APPEND BULLET_LIBRARIES "${SCRAPDASH_WEB_LIBS}/lib/lib${lib}.a")
endforeach()

set(header_root "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${header_root}")
foreach(dir nlohmann glm)
  if(NOT IS_DIRECTORY "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (bash scripts/setup installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${header_root}/${dir}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json glm::glm PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${header_root}" INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${header_root}")
set(STB_INCLUDE_DIRS /usr/include/stb)
# WebGL 2 is emscripten's own GL library; nothing to load.
set(SCRAPDASH_GL_LIBRARIES "")

# emscripten 3.1.6's libc++ has its coroutines only under <experimental/coroutine>.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-include")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The page: scrapdash.html with its .js, .wasm and .data (the content, and the fonts the
# build packs into the content's Fonts/ folder: SCRAPDASH_WEB_FONTS).
set(SCRAPDASH_WEB_FONTS "" CACHE PATH "Folder of the fonts to pack (scripts/web subsets them)")
set(SCRAPDASH_WEB_CONTENT "" CACHE PATH "The content as packed for the web (scripts/web: its sounds in Ogg), else content/")
function(scrapdash_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(page "${CMAKE_SOURCE_DIR}/app/web")
  set(content "${CMAKE_SOURCE_DIR}/content")
  if(SCRAPDASH_WEB_CONTENT)
    set(content "${SCRAPDASH_WEB_CONTENT}")
  endif()
  set(options
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=['ccall']"
    # SDL's audio calls emscripten's JS helpers its own port would ask for (listed in a file:
    # their names start with a dollar sign, which the generators would escape).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-functions.json"
    "SHELL:--shell-file ${page}/shell.html" "SHELL:--pre-js ${page}/pre.js"
    "SHELL:--preload-file ${content}@/content")
  if(SCRAPDASH_WEB_FONTS)
    list(APPEND options "SHELL:--preload-file ${SCRAPDASH_WEB_FONTS}@/content/Fonts")
  endif()
  target_link_options(${target} PRIVATE ${options})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page}/shell.html" "${page}/pre.js")
  # The content is packed at link time: a changed content file links the page again, or the
  # page would ship the content of its last link.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${content}/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content_files})
endfunction()
