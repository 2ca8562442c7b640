# Strovia ZR4172 — the two commands of the README.
#   make demo   installs what is needed, builds every format, installs the plug-ins into your
#               plug-in folders and renders the demo next to the build
#   make test   installs what the tests need and runs every test
BUILD ?= build
JOBS ?= 2

.PHONY: demo test build install clean

demo: build install
	"$(BUILD)/tools/render/zr4172-render" "$(BUILD)/zr4172-demo.wav"
	@echo "Demo rendered to $(BUILD)/zr4172-demo.wav"

build:
	bash tools/setup-debian.sh
	cmake -S . -B "$(BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR4172_BUILD_TESTS=OFF -DZR4172_BUILD_BENCHMARKS=OFF
	cmake --build "$(BUILD)" -j$(JOBS) --target StroviaZR4172_All zr4172-render

install:
	bash tools/install-plugins.sh "$(BUILD)"

test:
	bash tools/setup-debian.sh --test
	bash tools/run-tests.sh

clean:
	rm -rf "$(BUILD)" build-tests build-tsan build-asan
