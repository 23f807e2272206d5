# The release this source tree builds: its date is the one of the top entry of
# packaging/changelog, whose version must be the project's, so the manual pages, the
# AppStream release and the package's changelog always name the same release.
# Defines SKILLDB_RELEASE_DATE (YYYY-MM-DD) and skilldb_man_page().

set(SKILLDB_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SKILLDB_CHANGELOG})
file(STRINGS ${SKILLDB_CHANGELOG} changelog_lines)

list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog does not start with a release line: ${changelog_head}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's top release is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()

# The trailer line of the top entry: " -- Name <address>  Tue, 22 Dec 2026 08:00:00 +0000".
set(changelog_date_pattern "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "${changelog_date_pattern}")
    set(day ${CMAKE_MATCH_1})
    set(month_name ${CMAKE_MATCH_2})
    set(year ${CMAKE_MATCH_3})
    break()
  endif()
endforeach()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${month_name}" month)
if(NOT DEFINED year OR month LESS 0)
  message(FATAL_ERROR "packaging/changelog's top entry has no trailer line with a date")
endif()
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${month}" length)
if(length EQUAL 1)
  set(month 0${month})
endif()
string(LENGTH "${day}" length)
if(length EQUAL 1)
  set(day 0${day})
endif()
set(SKILLDB_RELEASE_DATE ${year}-${month}-${day})

find_program(SKILLDB_GZIP gzip REQUIRED)

# skilldb_man_page(SOURCE page.1.in NAME name [LANG lang] [ALIASES name...]): the page
# with @PROJECT_VERSION@ and @SKILLDB_RELEASE_DATE@ filled in, compressed as Debian
# keeps manual pages (gzip -9n: no name, no time), installed under
# share/man[/lang]/man1; each alias is a symbolic link to it, not a second copy.
function(skilldb_man_page)
  cmake_parse_arguments(PARSE_ARGV 0 page "" "SOURCE;NAME;LANG" "ALIASES")
  set(section man1)
  if(page_LANG)
    set(section ${page_LANG}/man1)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/man/${section})
  set(destination ${CMAKE_INSTALL_MANDIR}/${section})
  file(MAKE_DIRECTORY ${dir})
  configure_file(${page_SOURCE} ${dir}/${page_NAME}.1 @ONLY)
  add_custom_command(OUTPUT ${dir}/${page_NAME}.1.gz
    COMMAND ${SKILLDB_GZIP} -9n -c ${dir}/${page_NAME}.1 > ${dir}/${page_NAME}.1.gz
    DEPENDS ${dir}/${page_NAME}.1
    VERBATIM)
  string(MAKE_C_IDENTIFIER "skilldb_man_${page_LANG}_${page_NAME}" target)
  add_custom_target(${target} ALL DEPENDS ${dir}/${page_NAME}.1.gz)
  install(FILES ${dir}/${page_NAME}.1.gz DESTINATION ${destination})
  foreach(alias IN LISTS page_ALIASES)
    file(CREATE_LINK ${page_NAME}.1.gz ${dir}/${alias}.1.gz SYMBOLIC)
    install(FILES ${dir}/${alias}.1.gz DESTINATION ${destination})
  endforeach()
endfunction()
