// AbreURL of a 10 MB answer from a loopback server beside libcurl itself
// fetching the same URL in the same process (its bytes counted and dropped).
// Wall time and the calling thread's CPU time, medians, and their ratios.
#include "transport/classURL.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <curl/curl.h>

#include "MedianFloor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kTamanho = 10 * 1024 * 1024;
constexpr int kRodadas = 11;

size_t conta(char*, size_t tamanho, size_t quantos, void* total)
{
    *static_cast<size_t*>(total) += tamanho * quantos;
    return tamanho * quantos;
}

// The floor: the same GET with libcurl's own defaults, nothing decoded.
size_t soCurl(const std::string& url)
{
    size_t total = 0;
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, conta);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &total);
    curl_easy_perform(c);
    curl_easy_cleanup(c);
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::string corpo(kTamanho, '\0');
    for (int i = 0; i < kTamanho; ++i)
        corpo[size_t(i)] = char("Zorvelanta Printer\r\n0123456789<!#>@%"[i % 37]);

    httplib::Server servidor;
    // Served from the one buffer, without a copy per request, so the figures
    // measure the two clients rather than the server.
    servidor.Get("/printer/grande.asp", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content_provider(corpo.size(), "text/html", [&](size_t offset, size_t length, httplib::DataSink& sink) {
            sink.write(corpo.data() + offset, std::min<size_t>(length, 1 << 16));
            return true;
        });
    });
    const int porta = servidor.bind_to_any_port("127.0.0.1");
    std::thread worker([&] { servidor.listen_after_bind(); });
    while (!servidor.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const QString url = QStringLiteral("http://127.0.0.1:%1/printer/grande.asp").arg(porta);

    zv::transport::classURL requisicao;
    qsizetype recebido = 0;
    size_t direto = 0;
    const bench::Figure figura = bench::alternate(
        kRodadas, [&] { recebido = requisicao.AbreURL(url).size(); }, [&] { direto = soCurl(url.toStdString()); });

    servidor.stop();
    worker.join();
    if (recebido != kTamanho || direto != size_t(kTamanho)) {
        std::fprintf(stderr, "falha: AbreURL recebeu %lld bytes, libcurl %zu\n", static_cast<long long>(recebido),
                     direto);
        return 1;
    }
    // The CPU figure is the calling thread's: the server runs on its own.
    bench::print("AbreURL, 10 MB", figura, kRodadas, 1.3, "libcurl alone");
    return 0;
}
