# Strovia ZR4172 — the two commands of the README, and the steps they are made of.
# SPDX-License-Identifier: GPL-3.0-or-later

#   make demo       installs what is needed, builds every format and the manual, installs the
#                   plug-ins, the app with its menu entry, the factory presets and the manual,
#                   renders the demo next to the build, and prints where each went
#   make test       installs what the tests need and runs every test
#   make uninstall  removes what the install put in place, except presets you made or changed
#   make pictures   redraws the README's pictures: the window, the spectrograms, the manual's pages
#   make windows    installs what is needed and cross-builds the Windows VST3, VST2 and app into
#                   build-windows, with the factory presets, the manual and a zip
#   make release    builds as make demo does and makes the Linux release in release/: the tarball
#                   with its per-user install script and the Debian package, and prints where
#                   each file went

BUILD ?= build
JOBS ?= 2

.PHONY: demo test build install uninstall pictures windows release clean

demo: install
	@demo="$(BUILD)/zr4172-demo.wav"; renderer="$(BUILD)/tools/render/zr4172-render"; state=unchanged; \
	if [ ! -f "$$demo" ] || [ "$$renderer" -nt "$$demo" ]; then "$$renderer" "$$demo" && state=rendered; fi; \
	printf '  %-18s %s  (%s)\n' "Demo" "$(abspath $(BUILD))/zr4172-demo.wav" "$$state"

build:
	bash tools/setup-debian.sh
	cmake -S . -B "$(BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZR4172_BUILD_TESTS=OFF -DZR4172_BUILD_BENCHMARKS=OFF
	cmake --build "$(BUILD)" -j$(JOBS) --target StroviaZR4172_All zr4172-render zr4172_manual

install: build
	bash tools/install.sh "$(BUILD)"

uninstall:
	bash tools/uninstall.sh

test:
	bash tools/setup-debian.sh --test
	bash tools/run-tests.sh

pictures: build
	bash tools/setup-debian.sh --pictures
	bash tools/make-readme-pictures.sh "$(BUILD)"

release: build
	bash tools/setup-debian.sh --release
	bash tools/release/make-release.sh "$(BUILD)" release

windows:
	bash tools/setup-debian.sh --windows
	JOBS=$(JOBS) bash tools/windows/build.sh build-windows

clean:
	rm -rf "$(BUILD)" build-tests build-tsan build-asan build-windows release
