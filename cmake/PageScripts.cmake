# page_script_tags(PAGE FILE OUT): the <script src="..."></script> tags of a page's text, in
# order. Anything but a plain classic script by its file (inline code, a module, attributes)
# would be lost or changed when the page's scripts are joined or inlined, so it stops the build.
function(page_script_tags page file out)
  string(REGEX MATCHALL "<script src=\"[^\"]+\"></script>" tags "${page}")
  string(REGEX MATCHALL "<script" openings "${page}")
  list(LENGTH tags tag_count)
  list(LENGTH openings opening_count)
  if(tag_count EQUAL 0 OR NOT tag_count EQUAL opening_count)
    message(FATAL_ERROR "${file}: every <script> must be <script src=\"...\"></script>")
  endif()
  set(${out} "${tags}" PARENT_SCOPE)
endfunction()
