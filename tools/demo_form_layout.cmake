# The demo form's layout and handlers over the form model alone. demo_form.exe shows it
# under Wine and the unit tests run it headless, so both builds include this file; the
# tools themselves are built for Windows only.
add_library(quellix_demo_form STATIC ${CMAKE_CURRENT_LIST_DIR}/demo_form_layout.cpp)
target_link_libraries(quellix_demo_form PUBLIC quellix_forms)
quellix_warnings(quellix_demo_form)
