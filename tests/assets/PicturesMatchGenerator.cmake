# Runs make-assets into a scratch folder and checks that the committed pictures
# are exactly what it draws, so a change to the generator cannot go in without
# its pictures (nor a picture edited by hand).
# Variables: GENERATOR (make-assets), ASSETS_DIR (committed), WORK_DIR (scratch).
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${GENERATOR}" "${WORK_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make-assets failed: ${result}")
endif()
foreach(picture scene_blank.png chart_background.png explanation_sheet.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                    "${WORK_DIR}/${picture}" "${ASSETS_DIR}/${picture}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "assets/${picture} differs from what make-assets draws: "
                        "run make-assets assets and commit the result")
  endif()
endforeach()
