# The page: our own shell, the wasm, its loader, and the packed data folder.
set_target_properties(tenfold PROPERTIES OUTPUT_NAME index SUFFIX ".html")
set(_web_dir ${CMAKE_CURRENT_LIST_DIR}/../web)
# Names the shell eats as '$': passed through a response file.
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
set(_fonts /usr/share/fonts/truetype/dejavu)
target_link_options(tenfold PRIVATE
  "@${CMAKE_BINARY_DIR}/library-funcs.rsp"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sEXPORTED_RUNTIME_METHODS=[ccall,FS,callMain] -sEXPORTED_FUNCTIONS=[_main]
  -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  -lidbfs.js
  --shell-file ${_web_dir}/shell.html
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/data/test"
  "SHELL:--preload-file ${_fonts}/DejaVuSans.ttf@${_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${_fonts}/DejaVuSans-Bold.ttf@${_fonts}/DejaVuSans-Bold.ttf")
set_property(TARGET tenfold APPEND PROPERTY LINK_DEPENDS ${_web_dir}/shell.html)
