# The layers of the program, bottom-up, and the layers right below each one
# that it may use. A folder's files include from their own folder and from
# the layers below it (what those may include, they may include too), never
# from a layer above or beside them. The build adds the folders in this
# order and the test layers_include_check holds every #include to the table.
#
#   "folder: what it may include"
set(BL_LAYERS
  "lib:"                                      # support library: memory, files, text, random
  "db: lib"                                   # the database reader
  "game: db"                                  # the rules; they reach the screen through hooks
  "platform: lib"                             # the machine: SDL, headless and web backends
  "gfx: platform"                             # drawing pages, font, input queue, timer, tones
  "ui: gfx"                                   # windows, controls, menus, status line
  "pictures: ui db"                           # the title picture and the icons
  "screens/menus: ui"                         # the menu bar's items, hooks to shared screens
  "screens/game: screens/menus pictures game" # the game on screen
  "screens: screens/game"                     # the main screen and its dialogs
  "startup: screens"                          # main, command line, settings file
  "tools: game"                               # bldc, bldump and the data generators
)

# Single headers a folder may include against the table, each with its
# reason (none at present).
set(BL_LAYER_EXCEPTIONS)

# bl_layer_table(): BL_LAYER_NAMES (in order) and, for each name N,
# BL_LAYER_USES_<N> (the layers right below it, "/" spelled "_").
macro(bl_layer_table)
  set(BL_LAYER_NAMES)
  foreach(entry IN LISTS BL_LAYERS)
    string(REGEX MATCH "^([^:]+):(.*)$" _ "${entry}")
    set(_name "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" _uses)
    separate_arguments(_uses UNIX_COMMAND "${_uses}")
    string(REPLACE "/" "_" _key "${_name}")
    list(APPEND BL_LAYER_NAMES "${_name}")
    set(BL_LAYER_USES_${_key} ${_uses})
  endforeach()
endmacro()
