#include "mail/idn.h"

#include "mail/formulaire.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace {

struct LibererUrl {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct LibererTexte {
    void operator()(char* texte) const { curl_free(texte); }
};

bool EstAscii(std::string_view texte) {
    return std::all_of(texte.begin(), texte.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::optional<std::string> NomSurLeReseau(std::string_view nom) {
    if (EstAscii(nom)) return std::string(nom);
    // libcurl's own conversion, through its URL parser, so that the check and the send can
    // never differ.
    const std::unique_ptr<CURLU, LibererUrl> url(curl_url());
    if (!url) throw std::bad_alloc();
    const std::string texte = "smtp://" + std::string(nom) + "/";
    if (curl_url_set(url.get(), CURLUPART_URL, texte.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK)
        return std::nullopt;
    char* hote = nullptr;
    const CURLUcode code = curl_url_get(url.get(), CURLUPART_HOST, &hote, CURLU_PUNYCODE);
    const std::unique_ptr<char, LibererTexte> converti(hote);
    if (code != CURLUE_OK || !converti) return std::nullopt;
    return std::string(converti.get());
}

std::string AdresseSurLeReseau(std::string_view adresse) {
    const auto arobase = adresse.find('@');
    if (arobase == std::string_view::npos) return std::string(adresse);
    const auto domaine = NomSurLeReseau(adresse.substr(arobase + 1));
    if (!domaine) return std::string(adresse);
    return std::string(adresse.substr(0, arobase + 1)) + *domaine;
}

bool EstAdresseSure(std::string_view adresse) {
    return !ContientControle(adresse) && adresse.find_first_of("<>") == std::string_view::npos;
}
