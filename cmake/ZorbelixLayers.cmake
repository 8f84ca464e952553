# The layers of src/, one folder each, lowest first, and for each the folders whose headers
# it may include besides its own. A layer names only layers before it in this list, so
# dependencies point one way. This table is the one place of the rule: zorbelix_library
# links each library with exactly these, and the layer_includes test (cmake/CheckLayerIncludes.cmake)
# fails when a file of src/ or of its test program includes a header of any other folder.
set(zorbelix_layers host platform picture terminal ui storage chart exchange maintenance analysis companions app)

# The host system's calls, under the machine.
set(zorbelix_layer_host)
set(zorbelix_layer_platform host)
# The two presenters of the machine stand apart: only the program links them (and the
# terminal shows charts as pictures).
set(zorbelix_layer_picture platform host)
set(zorbelix_layer_terminal picture platform host)
set(zorbelix_layer_ui platform)
set(zorbelix_layer_storage platform host)
set(zorbelix_layer_chart platform)
set(zorbelix_layer_exchange storage platform)
set(zorbelix_layer_maintenance ui storage platform)
set(zorbelix_layer_analysis ui chart storage platform)
# The companion programs' screens: the record browser and the import screen.
set(zorbelix_layer_companions maintenance exchange ui storage platform host)
set(zorbelix_layer_app companions maintenance analysis exchange ui storage terminal picture platform host)
