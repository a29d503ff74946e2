find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Each becomes the target PkgConfig::<name>.
foreach(name egl fmt fontconfig freetype2 fribidi glesv2 harfbuzz libcrypto libcurl librsvg-2.0 libssl libturbojpeg
        libzip libzstd pugixml sdl2 SDL2_mixer spng sqlite3 yaml-cpp zlib)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${name})
    # These flags change nothing for us, and would keep their users from sharing the precompiled header.
    set_property(TARGET PkgConfig::${name} PROPERTY INTERFACE_COMPILE_OPTIONS "")
endforeach()
