/* literal_point_reader: the point file read the literal way, as the yardstick
 * of the scale benchmarks: fgets into 512 bytes, up to four sscanf forms tried
 * from the longest down, one malloc per point into an array grown by realloc,
 * the running centroid. Prints the point count and the centroid.
 *
 * Usage: literal_point_reader FILE.pts
 */
#include <stdio.h>
#include <stdlib.h>

/* All the fields are doubles in a fixed order, so a shorter record is simply the front of the
   struct: three doubles for a position, six with colour, eight with row and column. The copy loop
   in main relies on this order. */
struct Point {
    double x, y, z;
    double red, green, blue;
    double row, column;
};

int main(int argc, char** argv) {
    /* One over 255, so a colour of 255 becomes 1.0. */
    static const double kColorScale = 0.00392156862745098;
    if (argc != 2) {
        fputs("usage: literal_point_reader FILE.pts\n", stderr);
        return 64;
    }
    FILE* file = fopen(argv[1], "r");
    if (file == NULL) {
        fputs("Could not open file\n", stderr);
        return 1;
    }
    void** points = NULL;
    size_t count = 0;
    size_t capacity = 0;
    double cx = 0, cy = 0, cz = 0;
    char line[512];
    while (fgets(line, sizeof line, file) != NULL) {
        struct Point p;
        size_t size;
        /* The longest form has to go first, because a line of eight numbers would also satisfy
           every shorter one. A line of five numbers falls through to the form with four, and its
           fifth number is dropped. */
        if (sscanf(line, "%lf %lf %lf %lf %lf %lf %lf %lf", &p.x, &p.y, &p.z, &p.red, &p.green,
                   &p.blue, &p.row, &p.column) == 8) {
            size = sizeof p;
        } else if (sscanf(line, "%lf %lf %lf %lf %lf %lf", &p.x, &p.y, &p.z, &p.red, &p.green,
                          &p.blue) == 6) {
            size = 6 * sizeof(double);
        } else if (sscanf(line, "%lf %lf %lf %lf", &p.x, &p.y, &p.z, &p.red) == 4) {
            /* A single fourth number is a grey level, so the point is stored with six doubles like
               a coloured one. */
            p.green = p.blue = p.red;
            size = 6 * sizeof(double);
        } else if (sscanf(line, "%lf %lf %lf", &p.x, &p.y, &p.z) == 3) {
            size = 3 * sizeof(double);
        } else {
            continue;
        }
        /* With three numbers the colours were never set, so they must not be read here. */
        if (size > 3 * sizeof(double)) {
            p.red *= kColorScale;
            p.green *= kColorScale;
            p.blue *= kColorScale;
        }
        if (count == capacity) {
            capacity = capacity == 0 ? 1024 : 2 * capacity;
            void** grown = realloc(points, capacity * sizeof *points);
            if (grown == NULL) {
                fputs("out of memory\n", stderr);
                return 1;
            }
            points = grown;
        }
        struct Point* stored = malloc(size);
        if (stored == NULL) {
            fputs("out of memory\n", stderr);
            return 1;
        }
        /* Copies just the doubles that malloc made room for. */
        for (size_t i = 0; i < size / sizeof(double); ++i) {
            ((double*)stored)[i] = ((double*)&p)[i];
        }
        points[count++] = stored;
        if (count == 1) {
            cx = p.x;
            cy = p.y;
            cz = p.z;
        } else {
            const double n = (double)count;
            /* The count already includes this point. With a mean of 2 after one point, a new value
               of 4 gives (2 * 1 + 4) / 2 = 3. */
            cx = (cx * (n - 1.0) + p.x) / n;
            cy = (cy * (n - 1.0) + p.y) / n;
            cz = (cz * (n - 1.0) + p.z) / n;
        }
    }
    fclose(file);
    printf("points: %zu\ncentroid: %.17g %.17g %.17g\n", count, cx, cy, cz);
    return 0;
}
