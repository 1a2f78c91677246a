# Imported targets named as the native build's, over the prefix that scripts/web-build.sh fills.
set(TENFOLD_WEB_PREFIX "" CACHE PATH "Libraries built for the browser (scripts/web-build.sh)")
if(NOT EXISTS "${TENFOLD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TENFOLD_WEB_PREFIX must point at the prefix scripts/web-build.sh builds")
endif()
set(_web_lib ${TENFOLD_WEB_PREFIX}/lib)
set(_web_inc ${TENFOLD_WEB_PREFIX}/include)

function(tenfold_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_web_inc};${_web_inc}/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

tenfold_web_target(PkgConfig::SDL2 ${_web_lib}/libSDL2.a)
tenfold_web_target(PkgConfig::SDL2_TTF ${_web_lib}/libSDL2_ttf.a ${_web_lib}/libfreetype.a ${_web_lib}/libSDL2.a)
tenfold_web_target(PkgConfig::SDL2_MIXER ${_web_lib}/libSDL2_mixer.a ${_web_lib}/libSDL2.a)
tenfold_web_target(PkgConfig::SDL2_IMAGE ${_web_lib}/libSDL2_image.a ${_web_lib}/libSDL2.a)
tenfold_web_target(PkgConfig::SQLITE3 ${_web_lib}/libsqlite3.a)
tenfold_web_target(pugixml::pugixml ${_web_lib}/libpugixml.a)
tenfold_web_target(nlohmann_json::nlohmann_json)
tenfold_web_target(CLI11::CLI11)
tenfold_web_target(Threads::Threads)
# Header-only: the same headers the native build uses, compiled into the game.
tenfold_web_target(spdlog::spdlog)
set_property(TARGET spdlog::spdlog PROPERTY INTERFACE_COMPILE_DEFINITIONS SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)

# The game catches exceptions (bad stored data, JSON): the browser build must too, not abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
