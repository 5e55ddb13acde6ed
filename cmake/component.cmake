# add_component(NAME SOURCES ... LIBRARIES ...)
#
# Makes the plug-in NAME.so in the game's folder, and NAME_code, the same code for tests to link.
# LIBRARIES are the platform's implementations, which only the plug-in gets: a test may link its
# own in their place.
function(add_component name)
    cmake_parse_arguments(component "" "" "SOURCES;LIBRARIES" ${ARGN})

    add_library(${name}_code OBJECT ${component_SOURCES})
    target_link_libraries(${name}_code PUBLIC foundation)

    set(exports ${PROJECT_SOURCE_DIR}/cmake/exports.map)
    add_library(${name} MODULE)
    target_link_libraries(${name} PRIVATE ${name}_code ${component_LIBRARIES})
    target_link_options(${name} PRIVATE LINKER:--version-script=${exports},--no-undefined)
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY ${GAME_DIR}
        LINK_DEPENDS ${exports})
    add_dependencies(game ${name})
endfunction()
