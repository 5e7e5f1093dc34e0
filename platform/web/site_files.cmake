# After the page is linked: copies the manifest and the home-screen icons
# beside it and writes the service worker with this build's version (a
# digest of every file it keeps), so that a new build replaces the old one.
# Variables: SITE (the page's folder), WEB (platform/web), DATA (data/).
foreach(icon brainlark-192.png brainlark-512.png)
  configure_file(${DATA}/${icon} ${SITE}/${icon} COPYONLY)
endforeach()
configure_file(${WEB}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)
set(digests "")
foreach(file index.html index.js index.wasm index.data manifest.webmanifest brainlark-192.png brainlark-512.png)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 BL_WEB_VERSION)
configure_file(${WEB}/sw.js ${SITE}/sw.js @ONLY)
