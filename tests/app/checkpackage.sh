#!/usr/bin/env bash
# Builds the Debian package, checks what it holds and runs the headless
# program from the unpacked tree.
#   checkpackage.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
deb="$(ls "$work"/out/feedsmith_*.deb)"
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
status=0
for path in /usr/bin/feedsmith /usr/bin/feedsmith-publish \
    /usr/share/feedsmith/languages/vxfeedsmith_uk_English.qm \
    /usr/share/applications/feedsmith.desktop /usr/share/icons/hicolor/64x64/apps/feedsmith.png \
    /usr/share/feedsmith/languages/vxfeedsmith_nl_Nederlands.qm \
    /usr/share/feedsmith/languages/vxfeedsmith_fr_Français.qm \
    /usr/lib/systemd/system/feedsmith-publish.service /usr/lib/systemd/system/feedsmith-publish@.service \
    /usr/share/doc/feedsmith/publish.conf.example \
    /usr/share/doc/feedsmith/copyright /usr/share/doc/feedsmith/changelog.gz; do
    grep -qx "$path" "$work/contents" || { echo "missing from the package: $path"; status=1; }
done
dpkg-deb --field "$deb" Package Version Depends

dpkg-deb --extract "$deb" "$work/root"
got="$("$work/root/usr/bin/feedsmith-publish" --version)"
[ "$got" = "feedsmith-publish $version" ] || { echo "--version said: $got"; status=1; }
# The service runs the installed program with the config file.
grep -q '^ExecStart=/usr/bin/feedsmith-publish --config ' "$work/root/usr/lib/systemd/system/feedsmith-publish.service" ||
    { echo "the unit does not start the publisher with its config"; status=1; }
# One instance per competition, each with its own config file.
grep -q '^LoadCredential=publish.conf:/etc/feedsmith/%i.conf$' "$work/root/usr/lib/systemd/system/feedsmith-publish@.service" ||
    { echo "the template unit does not read /etc/feedsmith/NAME.conf"; status=1; }
# Small enough to mail or carry on a stick: stripped, without debug symbols.
# A sanitized build carries its instrumentation and is never shipped.
size="$(stat -c %s "$deb")"
if ! grep -Eq '^FEEDSMITH_(ASAN|UBSAN):BOOL=ON$' "$build/CMakeCache.txt"; then
    [ "$size" -lt $((5 * 1024 * 1024)) ] || { echo "the package has $size bytes"; status=1; }
fi
for program in feedsmith feedsmith-publish; do
    if readelf -S "$work/root/usr/bin/$program" | grep -qE '\.debug_info|\.symtab'; then
        echo "$program is not stripped"
        status=1
    fi
done
# The service runs as the package's own system user, its output readable by that group.
unit="$work/root/usr/lib/systemd/system/feedsmith-publish.service"
grep -qx 'User=feedsmith' "$unit" && ! grep -q '^DynamicUser' "$unit" && grep -qx 'UMask=0027' "$unit" ||
    { echo "the unit does not run as the feedsmith user with a group-readable output"; status=1; }
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qx './postinst' || { echo "no postinst to create the user"; status=1; }
# Errors fail; warnings are listed (each one is justified in packaging/lintian-overrides or mended).
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then
    echo "lintian reports errors"
    status=1
fi
exit $status
