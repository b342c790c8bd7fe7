// The one source of the targets that precompile the shared headers (cmake/velk.cmake's velk_pch).
