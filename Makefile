# A thin front to the CMake presets.
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)

.PHONY: run build test test-sanitize check-format format gallery install packages

run: build
	build/ringland

build: packages
	cmake --preset release
	cmake --build --preset release

test: build
	ctest --preset release -j $(JOBS)

# The leak checker leaves out thread-local storage: the software drawing library's dynamic TLS made its scan crash as a
# test process ended.
test-sanitize: export LSAN_OPTIONS = suppressions=$(CURDIR)/tools/sanitize/lsan.supp:print_suppressions=0:use_tls=0
test-sanitize: packages
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize -j $(JOBS)

SOURCES = $(shell find src tools tests -name '*.h' -o -name '*.cpp')

check-format: packages
	@clang-format --dry-run --Werror $(SOURCES)

format: packages
	@clang-format -i $(SOURCES)

gallery: build
	build/ringland-gallery build/gallery

install: build
	cmake --install build --prefix $(PREFIX)

packages:
	@tools/install-packages packages.txt
