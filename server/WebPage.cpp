/*
 * Serves a folder of built files over HTTP. A request's path goes through fileOf, which turns it
 * into a relative file name or refuses it; the handler then tries the ".gz" neighbour if the
 * client takes gzip, falls back to the plain file, and answers 404 when neither can be read. Files
 * are read from disk on each request, so nothing is shared between requests but the folder name.
 */
#include "WebPage.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace server {

namespace {

bool readFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = std::move(s).str();
    return true;
}

bool acceptsGzip(const httplib::Request& req) {
    const std::string enc = req.get_header_value("Accept-Encoding");
    return enc.find("gzip") != std::string::npos;
}

}  // namespace

std::optional<std::string> WebPage::fileOf(const std::string& path) {
    if (path.empty()) return std::string("index.html");
    std::string segment;
    std::istringstream parts(path);
    // "a/b.js" passes as "a" and "b.js"; "../x" stops at the leading dot and "a//b" at the empty
    // segment.
    while (std::getline(parts, segment, '/')) {
        if (segment.empty() || segment.front() == '.') return std::nullopt;
        for (unsigned char c : segment)
            if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return std::nullopt;
    }
    // getline yields no empty last segment for "a/", so the loop alone would let it through.
    if (path.back() == '/') return std::nullopt;
    return path;
}

std::string WebPage::contentType(const std::string& file) {
    const std::string ext = std::filesystem::path(file).extension().string();
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".webmanifest") return "application/manifest+json";
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

void WebPage::mount(httplib::Server& http, const std::string& dir) {
    http.Get("/play", [](const httplib::Request&, httplib::Response& res) { res.set_redirect(kPrefix); });
    // `dir` is captured by copy because the handler outlives this call.
    http.Get("/play/(.*)", [dir](const httplib::Request& req, httplib::Response& res) {
        const auto file = fileOf(req.matches[1]);
        const std::filesystem::path path = std::filesystem::path(dir) / (file ? *file : std::string());
        std::string body;
        const bool gzip = file && acceptsGzip(req) && readFile(path.string() + ".gz", body);
        if (!file || (!gzip && !readFile(path, body))) {
            res.status = 404;
            res.set_content("{\"error\":\"no such file\"}", "application/json");
            return;
        }
        if (gzip) res.set_header("Content-Encoding", "gzip");
        // Sent with plain answers too, so a cache keeps the two forms apart.
        res.set_header("Vary", "Accept-Encoding");
        // A new build must reach the next visit: the browser asks again each time (the body is cheap here).
        res.set_header("Cache-Control", "no-cache");
        // The type comes from the plain name: "x.wasm.gz" still goes out as application/wasm.
        res.set_content(std::move(body), contentType(*file).c_str());
    });
}

}  // namespace server
