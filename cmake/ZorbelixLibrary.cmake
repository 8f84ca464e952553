include(${CMAKE_CURRENT_LIST_DIR}/ZorbelixLayers.cmake)

# zorbelix_library(LAYER [OTHER_LIBRARIES...]): the static library zorbelix_LAYER of every
# .cpp in this folder, linked with the layers the table of ZorbelixLayers.cmake allows it
# and with the other (system) libraries named. Sources are globbed so that a new file needs
# no edit here; CONFIGURE_DEPENDS makes the build notice added or removed files.
function(zorbelix_library layer)
  if(NOT layer IN_LIST zorbelix_layers)
    message(FATAL_ERROR "${layer} is not a layer of cmake/ZorbelixLayers.cmake")
  endif()
  foreach(library IN LISTS ARGN)
    if(library MATCHES "^zorbelix_")
      message(FATAL_ERROR "zorbelix_${layer}: the layers it uses come from cmake/ZorbelixLayers.cmake, "
                          "not from its link line (${library})")
    endif()
  endforeach()
  set(name zorbelix_${layer})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  list(TRANSFORM zorbelix_layer_${layer} PREPEND zorbelix_ OUTPUT_VARIABLE layer_libraries)
  target_link_libraries(${name} PUBLIC ${layer_libraries} ${ARGN})
endfunction()

# zorbelix_tests(NAME DEPS...): one GoogleTest program of every .cpp in this folder.
function(zorbelix_tests name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} zorbelix_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
