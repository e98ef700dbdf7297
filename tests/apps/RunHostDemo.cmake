# Runs the host program on the demo script and checks its exit code and the lines that say the
# module was found, created, stopped, released and unloadable, the mouse moved over a view, its
# picture written, menu commands routed with the menus and status line shown, and the session
# saved and read.
#   cmake -DPROGRAM=... -DEDITION=current|earlier -DOUT=folder -P RunHostDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/HostRun.cmake)
file(REMOVE_RECURSE ${OUT})
run_host("annovex-host" output ${PROGRAM} --edition ${EDITION} --out ${OUT})
# Each edition's module manager is found through the category its viewer looks in.
if(EDITION STREQUAL "current")
  set(category "E230D110-5FF7-11D5-957E-00105A1AFA07")
else()
  set(category "D32D6794-0E6E-11D1-8866-006097D423FB")
endif()
set(expected
  "category {${category}} lists {2750FBD0-61EC-11D2-B6AE-00105A1B0657}"
  "host creates the module manager -> S_OK"
  "host hands the module manager its object broker \\(SetObjectBroker\\) -> S_OK"
  "host sends notification 1 \\(start\\) [0-9]+ -> S_OK"
  "FrameBroker.AddMenuToMenuPage"
  "host's filter editor writes the part-attribute filter 'Part_data'"
  "host opens view 'main'"
  "host sends WM_MOUSEMOVE at \\(600, 400\\) to view 'main'"
  "host writes a picture of view 'main' \\(1920 x 1080, the cursor at \\(980, 420\\)\\) to main.png"
  "  menus: [^\n]*Tools"
  "host routes menu command 239 to view 'main'"
  "  status line: "
  "host writes the viewer session to demo.avxsession"
  "host hands Line1 to the view's markup manager \\(AddAnnotationMarkup\\) -> S_OK"
  "view 'main' holds 3 markup\\(s\\)"
  "  Polygon1 polygon layer 1 floating points \\(0.78125, 0.648148\\)"
  "host will answer the next dialog with control 1"
  "host asks the view's markup manager to remove all markups \\(with the confirmation\\) -> S_OK"
  "view 'main' holds 0 markup\\(s\\)"
  "host's layer list makes layer 2 \"Notes\", the current one"
  "host's layer list hides layer \"Markups\" -> S_OK"
  "    Line2.SetVisibility\\(0\\)"
  "host's layer list selects the item of Rectangle1 -> S_OK"
  "    Rectangle1.SetLayerSelected\\(1\\)"
  "  layer 1 \"Markups\": Freehand1 \\(hidden\\) Freehand3 \\(hidden\\) Line2 \\(hidden\\)"
  "  layer 2 \"Notes\" \\(current\\): Rectangle1 \\(selected\\) Freehand4"
  "  Freehand4 freehand layer 2 floating"
  "host writes a picture of view 'sketch' \\(640 x 360, the cursor at \\(600, 330\\)\\) to drawing.png"
  "view 'sketch' holds 7 markup\\(s\\)"
  "  Line3 line layer 1 floating points \\(0.0625, 0.111111\\) \\(0.46875, 0.25\\)"
  "host undoes 'Action 3' in view 'sketch' -> S_OK"
  "host redoes 'Action 3' in view 'sketch' -> S_OK"
  "  layer 1 \"Markups\" \\(current\\): Line3 Polyline1 Freehand6 Rectangle2 Ellipse2 Polygon2 InsetImage1"
  "host reads the viewer session from demo.avxsession"
  "host writes a picture of view 'main' \\(1920 x 1080, the cursor at \\(980, 420\\)\\) to layers.png"
  "host writes the viewer session to layers.avxsession: 1 records, [0-9]+ bytes of module data"
  "host sends notification 2 \\(stop\\)"
  "host checks references: all balanced"
  "host asks DllCanUnloadNow -> S_OK")
expect_lines("annovex-host" "${output}" ${expected})
foreach(file annovex-host.log demo.avxsession main.png handed.png layers.png layers.avxsession)
  if(NOT EXISTS ${OUT}/${file})
    message(FATAL_ERROR "annovex-host wrote no ${file}")
  endif()
endforeach()
