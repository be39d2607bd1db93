# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
# Run by ctest (see CMakeLists.txt): installs the build into PREFIX and checks
# the installed tree. Arguments: BUILD_DIR, PREFIX, CONFIG, EXPECT_PROGRAM,
# ICON_SIZES.
file(REMOVE_RECURSE "${PREFIX}")
set(config_args)
if(CONFIG)
  set(config_args --config "${CONFIG}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" ${config_args}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(errors)
macro(expect_file path)
  if(NOT EXISTS "${PREFIX}/${path}")
    list(APPEND errors "missing ${path}")
  endif()
endmacro()

if(EXPECT_PROGRAM)
  expect_file(bin/duvara)
  expect_file(bin/duvara-classe)
  # The program opens its window and its printing from these, found from
  # its own folder: bin/../<libdir>/duvara/modules.
  expect_file(${LIBDIR}/duvara/modules/duvara_window.so)
  expect_file(${LIBDIR}/duvara/modules/duvara_print.so)
endif()
expect_file(share/applications/duvara.desktop)
expect_file(share/icons/hicolor/scalable/apps/duvara.svg)
expect_file(share/doc/duvara/copyright)
expect_file(share/doc/duvara/changelog.gz)
expect_file(share/man/man1/duvara.1.gz)
expect_file(share/man/man1/duvara-classe.1.gz)

# A PNG holds its width and height as 32-bit big-endian numbers at byte 16 of
# its IHDR chunk; a mislabelled rendering would be scaled blurry by the desktop.
foreach(size IN LISTS ICON_SIZES)
  set(png "share/icons/hicolor/${size}x${size}/apps/duvara.png")
  if(NOT EXISTS "${PREFIX}/${png}")
    list(APPEND errors "missing ${png}")
    continue()
  endif()
  file(READ "${PREFIX}/${png}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    list(APPEND errors "${png} is not a PNG")
  elseif(NOT width EQUAL size OR NOT height EQUAL size)
    list(APPEND errors "${png} is ${width}x${height}, expected ${size}x${size}")
  endif()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "installed tree in ${PREFIX}:\n  ${text}")
endif()
