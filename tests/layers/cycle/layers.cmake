# platform names a layer above it.
set(zorbelix_layers platform ui)
set(zorbelix_layer_platform ui)
set(zorbelix_layer_ui platform)
