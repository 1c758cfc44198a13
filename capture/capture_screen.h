#pragma once
// Window and screen capture to BMP or JPEG files, optionally packed into a ZIP archive.
