# Writes every ring of the Natural Earth 1:50m countries layer as plain text for make_world_map.py:
# a line "ring N" (N numbers the country, so rings of one country share it), then one "lon lat" line
# per vertex. Source data: Debian package r-cran-rnaturalearthdata (Natural Earth, public domain).
suppressMessages(library(sp))
data(countries50, package = "rnaturalearthdata")
out <- file(commandArgs(trailingOnly = TRUE)[1], "w")
n <- 0
for (country in countries50@polygons) {
  n <- n + 1
  for (ring in country@Polygons) {
    xy <- ring@coords
    writeLines(sprintf("ring %d", n), out)
    writeLines(sprintf("%.6f %.6f", xy[, 1], xy[, 2]), out)
  }
}
close(out)
