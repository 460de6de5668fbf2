#include "analysis/charts/analysis_output.h"

#include "analysis/charts/chart_data.h"
#include "foundation/files/paths.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"

#include <algorithm>
#include <array>

namespace qo {

namespace {

// The columns of an analysis grid.
constexpr int kColonnaValore = 1;
constexpr int kColonnaPercentuale = 2;
constexpr int kColonnaGrafico = 3;

const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");

// A computed value of the modes 1-4: a whole number without separators.
QString TestoCalcolato(double valore) {
  return FormattaNumero(0, false, valore);
}

// The label of a row: the caller cuts it; a blank one is drawn as "*".
QString TestoEtichetta(const QString& etichetta) {
  return etichetta.trimmed().isEmpty() ? QStringLiteral("*") : etichetta;
}

// The value cell as the mode "normale" writes it.
QString TestoCella(const QString& cella) {
  return cella.trimmed().isEmpty() ? QStringLiteral("0") : cella;
}

}  // namespace

QString TestoModoGrafico(ModoGrafico modo) {
  switch (modo) {
    case ModoGrafico::ValoriMedi:
      return QStringLiteral("Grafico a valori medi");
    case ModoGrafico::Cumulativo:
      return QStringLiteral("Grafico cumulativo");
    case ModoGrafico::ConMedia:
      return QStringLiteral("Grafico + media");
    case ModoGrafico::MediaMobile:
      return QStringLiteral("Grafico con media rel.");
    case ModoGrafico::Normale:
      break;
  }
  return {};
}

std::vector<std::pair<QString, QString>> RigheDatiGrafico(const std::vector<RigaGrafico>& righe,
                                                          const OpzioniDatiGrafico& opzioni) {
  std::vector<std::pair<QString, QString>> uscita;
  const ModoGrafico modo = opzioni.modo;
  // "Diff." changes only what the single charts receive.
  const bool differenza = opzioni.differenza && !opzioni.multiplo;

  // The comparison windows in the averaging modes get the plain values first, as a series
  // of their own.
  if (opzioni.multiplo && opzioni.valoriPrimaDeiMedi &&
      (modo == ModoGrafico::ValoriMedi || modo == ModoGrafico::MediaMobile)) {
    for (const RigaGrafico& riga : righe)
      uscita.emplace_back(TestoEtichetta(riga.etichetta), TestoCella(riga.valore));
  }

  // The values as numbers: a cell that does not read is counted and adds nothing.
  std::vector<double> valori;
  std::vector<bool> letti;
  valori.reserve(righe.size());
  letti.reserve(righe.size());
  double totale = 0;
  for (const RigaGrafico& riga : righe) {
    double v = 0;
    const bool ok = ConvertiNumero(riga.valore, v, 1);
    valori.push_back(ok ? v : 0.0);
    letti.push_back(ok);
    if (ok) totale += v;
  }
  const double media = righe.empty() ? 0.0 : totale / static_cast<double>(righe.size());

  // The moving mean: a ring of k accumulators, each value added to all of them; the one at
  // the position holds the values since it was last emptied, at most the last k.
  const int k = std::clamp(opzioni.ultimiValori, 1, 100);
  std::array<double, 100> accumulatori{};
  int posizione = 0;

  double somma = 0;
  int conteggio = 0;
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const RigaGrafico& riga = righe[i];
    ++conteggio;
    if (letti[i]) somma += valori[i];
    const double valore = valori[i];
    QString testo;
    switch (modo) {
      case ModoGrafico::Normale:
        testo = TestoCella(riga.valore);
        break;
      case ModoGrafico::ValoriMedi: {
        const double m = somma / conteggio;
        testo = TestoCalcolato(differenza ? valore - m : m);
        break;
      }
      case ModoGrafico::Cumulativo:
        testo = TestoCalcolato(somma);
        break;
      case ModoGrafico::ConMedia:
        testo = TestoCalcolato(differenza ? valore - media : valore);
        break;
      case ModoGrafico::MediaMobile: {
        if (letti[i])
          for (int a = 0; a < k; ++a) accumulatori[a] += valore;
        const double m = accumulatori[posizione] / std::min(conteggio, k);
        accumulatori[posizione] = 0;
        posizione = (posizione + 1) % k;
        testo = TestoCalcolato(differenza ? valore - m : m);
        break;
      }
    }
    uscita.emplace_back(TestoEtichetta(riga.etichetta), testo);
  }

  if (modo == ModoGrafico::ConMedia && !differenza && !righe.empty())
    uscita.emplace_back(QStringLiteral("Media"), TestoCalcolato(media));
  return uscita;
}

int ScriviDatiGraficoAnalisi(const QString& titolo, const std::vector<RigaGrafico>& righe,
                             const OpzioniDatiGrafico& opzioni) {
  const auto coppie = RigheDatiGrafico(righe, opzioni);
  if (!ScriviFileDatiGrafico(PercorsoDGrafico(), titolo, coppie)) return 0;
  return static_cast<int>(coppie.size());
}

bool OrdinaRigheAnalisi(platform::ModelloGriglia& griglia, int ultimaRigaDati, int colonna,
                        bool numerica, bool crescente) {
  const int n = std::min(ultimaRigaDati, griglia.Righe() - 1);
  if (n < 2) return true;
  if (ConfermaOrdinamentoLungo(n)) return false;

  // The keys of rows 1 .. n, sorted through an order of indexes; the grid is rearranged
  // once at the end.
  std::vector<QString> chiavi(n);
  std::vector<int> ordine(n);
  for (int i = 0; i < n; ++i) {
    chiavi[i] = griglia.Cella(colonna, i + 1);
    ordine[i] = i;
  }
  // A bubble sort that moves entries upwards: each pass runs from the last row up to the
  // first unsorted one, swapping neighbours when the lower comes strictly first (so equal rows
  // keep their order); the rows above the last swap are in place.
  int primo = 0;
  while (primo < n - 1) {
    int ultimoScambio = -1;
    for (int j = n - 1; j > primo; --j) {
      if (ConfrontaTesti(numerica, crescente, chiavi[ordine[j]], chiavi[ordine[j - 1]])) {
        std::swap(ordine[j], ordine[j - 1]);
        ultimoScambio = j;
      }
    }
    if (ultimoScambio < 0) break;
    primo = ultimoScambio;
  }
  griglia.RiordinaRighe(1, ordine);
  return true;
}

bool SegnaEsclusioniAnalisi(platform::ModelloGriglia& griglia, int ultimaRigaDati, double soglia,
                            bool colonnaPercentuale, bool max) {
  const int colonna = colonnaPercentuale ? kColonnaPercentuale : kColonnaValore;
  bool errore = false;
  griglia.SospendiAggiornamenti();
  for (int riga = 1; riga <= ultimaRigaDati && riga < griglia.Righe(); ++riga) {
    QString testo = griglia.Cella(colonna, riga);
    testo.remove(QLatin1Char('%'));
    const double valore = ConvertiRealeFlag(testo, 17, errore);
    const bool sotto = soglia > valore;
    griglia.ImpostaCella(kColonnaGrafico, riga, (sotto == max) ? kSi : kNo);
  }
  griglia.RiprendiAggiornamenti();
  return !errore;
}

void InvertiGraficoRiga(platform::ModelloGriglia& griglia, int riga) {
  const QString cella = griglia.Cella(kColonnaGrafico, riga);
  if (cella.trimmed().isEmpty()) return;
  griglia.ImpostaCella(kColonnaGrafico, riga, cella == kSi ? kNo : kSi);
}

DidascalieEsclusione DidascalieEsclusioneAnalisi(bool percentuale, bool max,
                                                 const QString& nomeMisura) {
  const QString parola = max ? QStringLiteral("maggiorinore") : QStringLiteral("minore");
  const QString misura =
      percentuale ? QStringLiteral("% ") : QLatin1Char('"') + nomeMisura + QStringLiteral("\" ");
  const QString frase = QStringLiteral("Esclude i risultati con ") + misura + parola;
  DidascalieEsclusione d;
  d.gruppo =
      QStringLiteral(" Escludere i risultati con ") + misura + parola + QStringLiteral(" di ... ");
  d.suggerimentoSuccessive = frase + QStringLiteral(" di … anche nele successive analisi");
  d.suggerimentoEscludi = frase + QStringLiteral(" di … dall'analisi attuale");
  return d;
}

}  // namespace qo
