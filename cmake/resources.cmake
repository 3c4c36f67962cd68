# Compiles the program's resources (pictures, pointer, icon, manifest, version) into a
# Windows target.
function(quellix_add_resources target)
endfunction()
