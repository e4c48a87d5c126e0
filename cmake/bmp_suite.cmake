# Where the BMP Suite's generated images lie (g/, q/, b/, reference/ and references.tsv):
# beside the project by default, never in it. The tests and fuzzers that read them say so and
# skip those files where the folder is absent. The environment's QUORREL_BMPSUITE_DIR is the
# default of a first configure.
if(DEFINED ENV{QUORREL_BMPSUITE_DIR})
  set(bmp_suite_default "$ENV{QUORREL_BMPSUITE_DIR}")
else()
  set(bmp_suite_default "${PROJECT_SOURCE_DIR}/../shared/bmpsuite")
endif()
set(QUORREL_BMPSUITE_DIR "${bmp_suite_default}" CACHE PATH "the BMP Suite's generated images, for the tests and fuzzers")
get_filename_component(QUORREL_BMPSUITE_DIR "${QUORREL_BMPSUITE_DIR}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
set(QUORREL_BMPSUITE_ABSENT
    "the BMP Suite's generated images are not in ${QUORREL_BMPSUITE_DIR}, so its files went unchecked: get the public BMP Suite's generated images (its g/, q/ and b/ folders, with reference PNGs in reference/ and a references.tsv naming each file's) and point QUORREL_BMPSUITE_DIR at them")
