# Writes every line of the Natural Earth 1:50m coastline layer as plain text for make_world_map.py:
# a line "line", then one "lon lat" line per vertex. The coastline is the outline of Natural Earth's
# 1:50m land (continents, islands, Antarctica out to its grounding line, the Caspian Sea's shore);
# most lines are closed rings, a few are pieces cut at the 180th meridian or at 110 degrees west.
# Source data: Debian package r-cran-rnaturalearthdata (Natural Earth, public domain).
suppressMessages(library(sp))
data(coastline50, package = "rnaturalearthdata")
out <- file(commandArgs(trailingOnly = TRUE)[1], "w")
for (feature in coastline50@lines) {
  for (piece in feature@Lines) {
    xy <- piece@coords
    writeLines("line", out)
    writeLines(sprintf("%.6f %.6f", xy[, 1], xy[, 2]), out)
  }
}
close(out)
