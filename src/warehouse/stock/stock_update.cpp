#include "warehouse/stock/stock_update.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/row_codes.h"
#include "documents/store/stock_movements.h"
#include "documents/store/texts/document_checks.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/chained_records.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/values/field_queries.h"
#include "registry/values/placeholders.h"
#include "warehouse/warehouse_journal.h"

#include <QDate>

#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <cmath>

namespace qo {

bool CodiceNumericoValido(int valore) {
  return valore != 0 && valore < FineCatenaRecord;
}

bool RigaInUscita(int tipo, double quantita) {
  return MovimentoScarico(tipo) ? quantita >= 0.0 : quantita < 0.0;
}

int TipoMovimentoRegistrato(int tipo, bool differita) {
  if (differita && tipo == 1) return 0;
  if (differita && tipo == 4) return 3;
  return tipo;
}

QString SecondoCampo(const QString& testo) {
  QString lista = testo;
  CampoSuccessivo(lista);
  return CampoSuccessivo(lista);
}

namespace {

// An article's record as the update holds it: read from the file once, changed in memory by
// each row that moves the article, written back once when the update ends.
struct ArticoloLetto {
  ELEM* e = nullptr;
  RecordArchivioLetto record;
  bool variato = false;
  QString codiceRiga;  // the code of the first row that changed it, to name it in a report
};

// One update: its arguments, the counter of the row being moved and what went wrong.
struct Aggiornamento {
  DatiAggiornamentoGiacenze d;
  RecArchivio* a = nullptr;
  bool N = false;        // kind 7 with a negative quantity: components given back
  int C = 0;             // splits and explosions of the current row
  bool limite = false;   // a bound cut the work of the current row
  bool fallito = false;  // a write failed
  QStringList articoliNonScritti;
  QStringList movimentiNonScritti;
  // The journal rows and the current-quantity movements of the update, appended at its end
  // in one opening per file. Deques: grown in small blocks, so that an update of thousands of
  // rows takes no fresh pages from the system (the first touch of each costs more than the
  // row itself).
  std::deque<REC_PNOT2v> giornale;
  std::deque<REC_PNOT2v> movimentiQta;
  // The record number of the article of each row above: the rows of an article whose record
  // could not be written are taken out.
  std::deque<int> recGiornale;
  std::deque<int> recMovimentiQta;
  // The articles' records by record number, and the numbers of those changed, in the order
  // of their first change. One read per run of records for the articles of the list, one
  // write per run at the end: hundreds of rows cost a few system calls, not two per row.
  std::unordered_map<int, ArticoloLetto> articoli;
  std::vector<int> variati;
  std::optional<ChiaviDistinte> distinte;  // read at the first row that could explode
};

int Posizione(const RecArchivio* a, int numero) {
  const int p = NumCampoAttivo(a, numero);
  return IndiceValido(p, a->Arita) ? p : 0;
}

// The article being moved: its element, record text and row.
struct ArticoloInCorso {
  Aggiornamento& u;
  ELEM* e;
  REC_254 rec;
  const ARTC& riga;
  int tipo;

  bool Esiste(int n) const { return Posizione(u.a, n) != 0; }
  QString Testo(int n) const { return Esiste(n) ? LeggiCampoNumPulito(u.a, rec, n) : QString(); }
  int Lunghezza(int n) const {
    const int p = Posizione(u.a, n);
    return p != 0 ? u.a->DatiCampi[p].LunghCampo : 0;
  }
  void ScriviTesto(int n, const QString& valore) {
    if (const int p = Posizione(u.a, n); p != 0) ScriviCampo(u.a, rec, valore, p);
  }
  void ScriviNumero(int n, int formato, double valore) {
    ScriviTesto(n, FormattaNumero(CodFormatoCampoNumArticoli(n, formato), false, valore));
  }
  // The field's number; ok false when its text is not a number (an empty field is 0).
  double Numero(int n, int formato, bool& ok) const {
    ok = true;
    const QString t = Testo(n).trimmed();
    if (t.isEmpty()) return 0.0;
    bool errore = false;
    const double v = ConvertiRealeFlag(t, CodFormatoCampoNumArticoli(n, formato), errore);
    ok = !errore;
    return ok ? v : 0.0;
  }
  QString Descrizione() const { return QLatin1Char('"') + riga.REC.DSCR + QStringLiteral("\" "); }

  double AggiornaCampoArticolo(int n, int formato, bool avvisa, const QString& testoErrore,
                               const QString& testoNegativo, double variazione) {
    if (!Esiste(n)) return 0.0;
    bool ok = false;
    const double vecchio = Numero(n, formato, ok);
    if (!ok) {
      ErroreConPrefisso(Descrizione(), testoErrore);
      return 0.0;
    }
    const double nuovo = vecchio + variazione;
    if (variazione == 0.0) return nuovo;
    ScriviNumero(n, formato, nuovo);
    if (avvisa && nuovo < 0.0)
      Avvisa(Descrizione() + testoNegativo + QStringLiteral(" (") +
             FormattaNumero(formato, false, nuovo) + QLatin1Char(')'));
    if (n == 22) {
      const Rec_DettFatt2v& r = riga.REC;
      REC_PNOT2v m;
      m.TpMovPN = static_cast<uint16_t>(tipo);
      m.PNG = static_cast<uint16_t>(u.d.Giorno);
      m.PNM = static_cast<uint16_t>(u.d.Mese);
      m.PNA = static_cast<uint16_t>(u.d.Anno);
      m.QTA = variazione;
      m.PnImporto = vecchio;
      m.PnCosto = nuovo;
      m.CodArt3 = r.CodArt;
      m.Descr3 = r.DSCR + u.d.Marcatore;
      m.UM = r.UM3;
      m.nBolFat = u.d.RifDoc;
      m.ForCli = u.d.NomeParte;
      m.PnCodProd0 = r.CodProd0;
      m.PnCodProd1 = r.CodProd1;
      m.PnCodProd2 = r.CodProd2;
      m.PnCodProd3 = r.CodProd3;
      u.movimentiQta.push_back(std::move(m));
      u.recMovimentiQta.push_back(e->NUM_REC);
    }
    return nuovo;
  }

  void AggiornaUltimiNomi(int n) {
    if (!Esiste(n)) return;
    if (MaxCaratteriUltimoCliFor <= 0) {
      ScriviTesto(n, u.d.NomeParte.trimmed());
      return;
    }
    const QString nome = u.d.NomeParte.left(MaxCaratteriUltimoCliFor).trimmed();
    const QString vecchio = Testo(n);
    const int commento = vecchio.indexOf(QStringLiteral("//"));
    const QString finoAlCommento = commento >= 0 ? vecchio.left(commento) : vecchio;
    if (finoAlCommento.contains(nome)) return;
    ScriviTesto(n, (nome + QLatin1Char('/') + vecchio).left(Lunghezza(n)));
  }

  QString DataMovimento(int n) const {
    return FormattaDataCampo(u.a, u.d.Giorno, u.d.Mese, u.d.Anno, Posizione(u.a, n));
  }
};

void ControlloGiacenze(Aggiornamento& u, ARTC R, int k, int d);

// A call of the recursion with the journal flag forced on while a delivery note's sale
// loads the products it explodes.
void ControlloForzato(Aggiornamento& u, const ARTC& R, int k, int d) {
  const bool prima = u.d.Pnota;
  if (u.d.TipoDoc == TipoDocDdt && u.d.TipoMov == 3) u.d.Pnota = true;
  ControlloGiacenze(u, R, k, d);
  u.d.Pnota = prima;
}

// The record of the article as the update holds it, read from the file the first time (the
// update holds the registry's exclusive lock: no other station changes it meanwhile).
ArticoloLetto& RecordArticolo(Aggiornamento& u, ELEM* e) {
  auto it = u.articoli.find(e->NUM_REC);
  if (it != u.articoli.end()) return it->second;
  ArticoloLetto voce;
  voce.e = e;
  RecordArchivioLetto& r = voce.record;
  r.numero = e->NUM_REC;
  r.ok = LeggiRecordArchivio(u.a, r.numero, r.codice, r.stato, r.testo);
  return u.articoli.emplace(e->NUM_REC, std::move(voce)).first->second;
}

// The records of the articles of the rows, read in runs before any row moves.
void LeggiArticoliRighe(Aggiornamento& u, ARTC* righe) {
  std::vector<int> numeri;
  std::vector<ELEM*> elementi;
  for (ARTC* riga = righe; riga != nullptr; riga = riga->Pasucc) {
    ELEM* e = ArticoloMemorizzato(riga);
    if (e == nullptr || e->NUM_REC < 0 || u.articoli.contains(e->NUM_REC)) continue;
    ArticoloLetto voce;
    voce.e = e;
    u.articoli.emplace(e->NUM_REC, std::move(voce));
    numeri.push_back(e->NUM_REC);
    elementi.push_back(e);
  }
  std::vector<RecordArchivioLetto> letti = LeggiRecordsArchivio(u.a, numeri);
  for (std::size_t i = 0; i < letti.size(); ++i)
    u.articoli[numeri[i]].record = std::move(letti[i]);
}

// The article's record as the file holds it now (another station may have moved its stock
// since this station loaded the list). False when the record no longer holds this article
// (deleted or reused by another station).
bool LeggiArticolo(Aggiornamento& u, ELEM* e, REC_254& rec) {
  const RecordArchivioLetto& r = RecordArticolo(u, e).record;
  if (!r.ok || r.stato != StatoRecordValido || r.codice != e->CodiceInt) return false;
  rec.s = r.testo;
  return true;
}

// The article's record changed: kept until the update writes its articles. LeggiArticolo has
// found this article's code in the record, and the code is written back as it is.
void ScriviArticolo(Aggiornamento& u, ELEM* e, REC_254& rec, const QString& codiceRiga) {
  RicalcolaFormule(u.a, rec);
  ArticoloLetto& voce = RecordArticolo(u, e);
  voce.record.testo = rec.s;
  if (!voce.variato) {
    u.variati.push_back(e->NUM_REC);
    voce.codiceRiga = codiceRiga;
  }
  voce.variato = true;
}

// The changed records written back, then their elements (memory changes only with the file,
// never ahead of it). An article whose record could not be written keeps its figures, and its
// journal rows and quantity movements are taken out: the ledgers never show a movement the
// stock did not make.
void ScriviArticoli(Aggiornamento& u) {
  if (u.variati.empty()) return;
  std::vector<RecordDaRiscrivere> record;
  record.reserve(u.variati.size());
  for (int numero : u.variati) {
    const ArticoloLetto& voce = u.articoli.at(numero);
    record.push_back({numero, voce.e->CodiceInt, platform::AWindows1252(voce.record.testo)});
  }
  const std::vector<bool> scritti = RiscriviRecordsArchivio(u.a, record);
  std::unordered_set<int> falliti;
  for (std::size_t i = 0; i < record.size(); ++i) {
    const ArticoloLetto& voce = u.articoli.at(record[i].numero);
    if (scritti[i]) {
      ImpostaTestoElementoByte(voce.e, record[i].byteTesto);
      continue;
    }
    falliti.insert(record[i].numero);
    u.fallito = true;
    u.articoliNonScritti << voce.codiceRiga;
  }
  if (falliti.empty()) return;
  const auto togli = [&](std::deque<REC_PNOT2v>& righe, std::deque<int>& numeri) {
    std::deque<REC_PNOT2v> restano;
    std::deque<int> numeriRestano;
    for (std::size_t i = 0; i < righe.size(); ++i) {
      if (falliti.contains(numeri[i])) continue;
      restano.push_back(std::move(righe[i]));
      numeriRestano.push_back(numeri[i]);
    }
    righe.swap(restano);
    numeri.swap(numeriRestano);
  };
  togli(u.giornale, u.recGiornale);
  togli(u.movimentiQta, u.recMovimentiQta);
}

void AvvisaArticoloAssente(const QString& codice) {
  Avvisa(QStringLiteral("Articolo \"") + codice.trimmed() +
         QStringLiteral("\" non presente in anagrafica: giacenza non aggiornata"));
}

// A date field as the update writes it ("dd/mm/yyyy" or "dd/mm/yy", maybe followed by the
// document reference) read without the general date parser; other texts go through it.
bool LeggiDataCampo(const QString& testo, int& giorno, int& mese, int& anno) {
  auto cifre = [&](int da, int n) {
    int v = 0;
    for (int i = da; i < da + n; ++i) {
      const QChar c = testo.at(i);
      if (!c.isDigit()) return -1;
      v = v * 10 + c.digitValue();
    }
    return v;
  };
  if (testo.size() >= 8 && testo.at(2) == QLatin1Char('/') && testo.at(5) == QLatin1Char('/')) {
    const bool quattro = testo.size() >= 10 && cifre(6, 4) >= 0;
    const int g = cifre(0, 2), m = cifre(3, 2), a = quattro ? cifre(6, 4) : cifre(6, 2);
    if (g >= 0 && m >= 0 && a >= 0 && (quattro || testo.size() == 8 || !testo.at(8).isDigit())) {
      giorno = g;
      mese = m;
      anno = quattro ? a : a + 2000;
      return QDate::isValid(anno, mese, giorno);
    }
  }
  return LeggiData(testo, giorno, mese, anno);
}

double Arrotonda(double x) {
  return ArrotondaPerCodice(CodFormatoQuantita, false, x);
}

void MovimentaArticolo(Aggiornamento& u, ARTC R, ELEM* e, int k, double q);

void ControlloGiacenze(Aggiornamento& u, ARTC R, int k, int d) {
  if (d > ProfonditaMassimaDistinte) {
    u.limite = true;
    return;
  }
  const bool conCodice = !R.REC.CodArt.trimmed().isEmpty();
  ELEM* e = ArticoloDellaRigaNoMag(&R);
  if (e == nullptr) {
    if (conCodice) AvvisaArticoloAssente(R.REC.CodArt);
    return;
  }
  if (++u.C > MassimoEsplosioniRiga) {
    u.limite = true;
    return;
  }
  double q = R.REC.QTA1;
  if (u.d.Annulla) q = -q;
  if (ProduzioneAttiva() && u.d.Quantita && RigaInUscita(k, q) &&
      (CodiceNumericoValido(R.REC.nRecDbase) ||
       (u.distinte ? *u.distinte : u.distinte.emplace())
           .EsisteIndice(IndiceKeyDistinta(e->CodiceInt)))) {
    double S = 0.0;
    if (ProduzioneConGiacenzaOk) {
      REC_254 rec;
      LeggiArticolo(u, e, rec);
      double g = 0.0;
      ValoreCampoNum(u.a, rec, 22, g);
      S = Arrotonda(g);
    }
    const bool prodottoDaMagazzino = q <= S && (d != 1 || k != 7) && !u.N;
    if (!prodottoDaMagazzino) {
      if (S != 0.0 && !(d == 1 && k == 7) && !u.N) {
        const double resto = q - S;
        ARTC parte = R;
        parte.REC.QTA1 = Arrotonda(u.d.Annulla ? -S : S);
        ControlloGiacenze(u, parte, k, d);
        parte.REC.QTA1 = Arrotonda(u.d.Annulla ? -resto : resto);
        ControlloGiacenze(u, parte, k, d);
        return;
      }
      CaricaDistintaArticolo(R);
      if (CodiceNumericoValido(R.REC.nRecDbase)) R.REC.nRecDbase = 0;
      if (!ListaDistinta.empty()) {
        // The bill is taken over: the moves below may load other bills into the one list.
        std::vector<ArtcDbase> componenti;
        componenti.swap(ListaDistinta);
        if (k != 7) {
          // The finished product passes through the warehouse: loaded by production, then
          // moved as a plain article (moving it through the bill again would explode it
          // again whenever the stock is not counted).
          const bool prima = u.d.Pnota;
          if (u.d.TipoDoc == TipoDocDdt && u.d.TipoMov == 3) u.d.Pnota = true;
          MovimentaArticolo(u, R, e, 6, q);
          u.d.Pnota = prima;
          MovimentaArticolo(u, R, e, k, q);
        }
        double T = 0.0;
        for (ArtcDbase& c : componenti) {
          c.Importo = (1.0 + c.Rec.Sfrido / 100.0) * c.Rec.Costo * c.Rec.Qta;
          T += c.Importo;
        }
        const double P = FattoreSconti(R.REC.SC1, R.REC.SC2, R.REC.SC_3) * R.REC.PRZ;
        const double rapporto = T != 0.0 ? P / T : 0.0;
        ARTC base;
        AzzeraRiga(base);
        base.REC = R.REC;
        for (const ArtcDbase& c : componenti) {
          ARTC comp = base;
          comp.REC.CodArt = c.Rec.CodArt;
          comp.REC.DSCR = DescrizioneArticoloCodice(c.Rec.CodArt);
          comp.REC.UM3 = c.Rec.UM3;
          const double f = (1.0 + c.Rec.Sfrido / 100.0) * c.Rec.Qta;
          // The component row carries the signed quantity: the cancel flag negates it again.
          comp.REC.QTA1 = Arrotonda((u.d.Annulla ? -q : q) * f);
          comp.REC.PRZ = f != 0.0 ? c.Importo * rapporto / f : 0.0;
          comp.PArtc3 = nullptr;
          if (c.PArtc != nullptr) MemorizzaArticolo(&comp, c.PArtc);
          if (u.d.TipoMov == 7)
            ControlloGiacenze(u, comp, k, d + 1);
          else
            ControlloForzato(u, comp, 7, d + 1);
        }
        return;
      }
    }
  }
  --u.C;
  MovimentaArticolo(u, R, e, k, q);
}

void MovimentaArticolo(Aggiornamento& u, ARTC R, ELEM* e, int k, double q) {
  Rec_DettFatt2v& r = R.REC;
  const double fattore = FattoreSconti(r.SC1, r.SC2, r.SC_3);
  double net = fattore * r.PRZ;
  double prezzo = r.PRZ;
  double costo = r.CstUlt;
  double V = 1.0;
  double netNoVat = net;
  // Sale prices are VAT-inclusive only when the sale prices are kept so ("Prezzi di vendita
  // IVA compresa"); dividing them always would record a sale at a net price a VAT below the
  // one invoiced. Other movements carry costs, VAT-inclusive by the costs' setting.
  if (MovimentoVendita(k) ? PrezziIvaCompresaOk : CostiIvaCompresaOk) {
    V = FattorePerc(r.IVA3);
    netNoVat = net / V;
    prezzo = r.PRZ / V;
    costo = r.CstUlt / V;
  }
  ArticoloInCorso art{u, e, REC_254(), R, k};
  if (!LeggiArticolo(u, e, art.rec)) {
    AvvisaArticoloAssente(r.CodArt);
    return;
  }
  if (MovimentoCarico(k) && art.Esiste(69)) {
    bool ok = false;
    const double F = art.Numero(69, CodFormatoQuantita, ok);
    if (ok && F != 0.0) {
      q *= F;
      r.PRZ /= F;
      r.CstUlt /= F;
      net /= F;
      netNoVat /= F;
      prezzo /= F;
      costo /= F;
    }
  }
  const double s = MovimentoScarico(k) ? -q : q;
  double B = 0.0;
  if (u.d.Quantita || k == 6 || k == 7) {
    B = art.AggiornaCampoArticolo(22, CodFormatoQuantita, SegnalaGiacenzaNegativa,
                                  QStringLiteral("ha la quantità attuale errata"),
                                  QStringLiteral("ha la Giacenza < 0"), s) -
        s;
  }
  // Costs are kept in the price format of the document's type.
  const int fp = FormatoPrezzo(u.d.TipoDoc);
  if (MovimentoCarico(k)) {
    if (u.d.Quantita && u.d.Totali && !u.d.Annulla) {
      art.ScriviNumero(27, CodFormatoQuantita, q);
      if (k != 2 && !CostiUltimiPerFornitoreOk) art.AggiornaUltimiNomi(23);
    }
    if (u.d.Pnota && u.d.Totali && !u.d.Annulla && net != 0.0) {
      bool vecchioOk = false;
      const double vecchio = art.Numero(28, fp, vecchioOk);
      const bool legati = CostiUltimiPerFornitoreOk && art.Esiste(23);
      QString n1, n2, n3;
      const QString fornitori = art.Testo(23);
      if (legati) {
        const QStringList parti = fornitori.split(QLatin1Char('/'));
        n1 = parti.value(0);
        n2 = parti.value(1);
        n3 = parti.value(2);
      }
      if (vecchioOk && art.Testo(28).trimmed().size() > 0 && net != vecchio) {
        art.ScriviTesto(30, art.Testo(29));
        art.ScriviTesto(29, art.Testo(28));
        art.ScriviTesto(26, art.Testo(25));
        art.ScriviTesto(25, art.Testo(24));
        n3 = n2;
        n2 = n1;
      }
      if (legati) {
        n1 = u.d.NomeParte;
        if (MaxCaratteriUltimoCliFor > 0)
          n1 = n1.left(std::max((art.Lunghezza(23) - 2) / 3, MaxCaratteriUltimoCliFor)).trimmed();
        art.ScriviTesto(23, n1 + QLatin1Char('/') + n2 + QLatin1Char('/') + n3);
      }
      art.ScriviNumero(28, fp, net);
      art.ScriviNumero(60, 24, prezzo);
      art.ScriviNumero(84, 24, costo);
      QString data = art.DataMovimento(24);
      if (art.Lunghezza(24) > 12) data += QLatin1Char('-') + u.d.RifDoc;
      art.ScriviTesto(24, data);
    }
    if (u.d.Pnota && u.d.Totali && q != 0.0) {
      const double valore = netNoVat * q;
      if (art.Esiste(32) && art.Esiste(33)) {
        const double Lq = art.AggiornaCampoArticolo(
            32, CodFormatoQuantita, false, QStringLiteral("ha il Carico Qta errato"), QString(), q);
        const double Lv = art.AggiornaCampoArticolo(
            33, 12, false, QStringLiteral("ha il Carico Valore errato"), QString(), valore);
        double medio = Lq != 0.0 ? Lv / Lq : 0.0;
        if (CostiIvaCompresaOk) medio *= V;
        art.ScriviNumero(31, fp, medio);
      }
      if (B >= 0.0 && q >= 0.0) {
        bool ok = false;
        const double vecchio = art.Numero(52, fp, ok);
        double medio = B + q != 0.0 ? (B * vecchio + valore) / (B + q) : 0.0;
        if (CostiIvaCompresaOk) medio *= V;
        art.ScriviNumero(52, fp, medio);
      }
    }
  }
  if (MovimentoVendita(k) && u.d.Pnota && u.d.Totali && q != 0.0) {
    const double valore = netNoVat * q;
    const double Sq = art.AggiornaCampoArticolo(
        34, CodFormatoQuantita, false, QStringLiteral("ha il Venduto Qta errato"), QString(), q);
    if (valore != 0.0) {
      const double Sv = art.AggiornaCampoArticolo(
          35, 12, false, QStringLiteral("ha il Venduto Valore errato"), QString(), valore);
      // After cancellations the sold quantity can be 0: the average price is then kept.
      if (Sq != 0.0) art.ScriviNumero(36, fp, Sv / Sq * V);
    }
    const int chiave = CodificaData31(u.d.Giorno, u.d.Mese, u.d.Anno);
    int g = 0, m = 0, aa = 0;
    const QString ultima = art.Testo(39).trimmed();
    const bool ultimaOk = !ultima.isEmpty() && LeggiDataCampo(ultima, g, m, aa);
    if (art.Esiste(39) && (!ultimaOk || CodificaData31(g, m, aa) < chiave))
      art.ScriviTesto(39, art.DataMovimento(39));
    if (art.Esiste(38) && art.Testo(38).trimmed().isEmpty())
      art.ScriviTesto(38, art.DataMovimento(38));
    int g1 = 0, m1 = 0, a1 = 0, g2 = 0, m2 = 0, a2 = 0;
    if (art.Esiste(37) && LeggiDataCampo(art.Testo(38).trimmed(), g1, m1, a1) &&
        LeggiDataCampo(art.Testo(39).trimmed(), g2, m2, a2)) {
      const QDate prima(a1 < 100 ? a1 + 2000 : a1, m1, g1);
      const QDate dopo(a2 < 100 ? a2 + 2000 : a2, m2, g2);
      if (prima.isValid() && dopo.isValid() && dopo >= prima) {
        const qint64 giorni = prima.daysTo(dopo);
        art.ScriviNumero(37, 11, giorni != 0 ? Sq / giorni : 0.0);
      }
    }
    art.AggiornaUltimiNomi(46);
  }
  ScriviArticolo(u, e, art.rec, r.CodArt);
  if (!u.d.Pnota) return;
  REC_PNOT2v p;
  p.CodArt3 = r.CodArt;
  p.Descr3 = DescrizioneConColonneAgg(&R) + u.d.Marcatore;
  p.UM = r.UM3;
  p.nBolFat = u.d.RifDoc;
  p.ForCli = u.d.NomeParte;
  p.PnCitta = u.d.Citta;
  p.PnProv = u.d.Prov;
  p.PnCap = u.d.Cap;
  p.PnZona = u.d.Zona;
  p.PnCodCli1 = u.d.CodCli1;
  p.PnCodCli2 = u.d.CodCli2;
  p.PnCodCli3 = u.d.CodCli3;
  p.PnNuovoCli = u.d.NuovoCliente;
  p.PNG = static_cast<uint16_t>(u.d.Giorno);
  p.PNM = static_cast<uint16_t>(u.d.Mese);
  p.PNA = static_cast<uint16_t>(u.d.Anno);
  p.TpMovPN = static_cast<uint16_t>(TipoMovimentoRegistrato(k, u.d.Differita));
  p.QTA = q;
  p.PnImporto = MovimentoVendita(k) ? netNoVat : 0.0;
  double pc = costo;
  if (!MovimentoVendita(k) && art.Esiste(84)) pc = netNoVat;
  if (pc == 0.0) {
    if (k >= 3 && k <= 7) {
      bool ok = false;
      pc = ScorporaPerc(CostiIvaCompresaOk, r.IVA3, art.Numero(28, fp, ok));
    } else {
      pc = netNoVat;
    }
  }
  p.PnCosto = pc;
  p.PnSconto = (1.0 - fattore) * 100.0;
  p.PnCodProd0 = r.CodProd0;
  p.PnCodProd1 = r.CodProd1;
  p.PnCodProd2 = r.CodProd2;
  p.PnCodProd3 = r.CodProd3;
  p.PnIva = static_cast<float>(r.IVA3);
  u.giornale.push_back(std::move(p));
  u.recGiornale.push_back(e->NUM_REC);
}

}  // namespace

bool AggiornaGiacenzeDocumento(ARTC* righe, const DatiAggiornamentoGiacenze& dati) {
  Aggiornamento u;
  u.d = dati;
  u.a = ArchivioArticoli;
  if (u.a == nullptr || !ApriArchivio(u.a, true, false)) return false;
  if (ProduzioneAttiva() && dati.Quantita && MovimentoScarico(dati.TipoMov))
    ImpostaCampoQtaArticoli();
  // Every row's article found before any record changes: the registry's code index is made
  // once, not again after each rewritten article.
  for (ARTC* riga = righe; riga != nullptr; riga = riga->Pasucc)
    if (!riga->REC.CodArt.trimmed().isEmpty()) ArticoloDellaRiga(riga);
  LeggiArticoliRighe(u, righe);
  QStringList troncati;
  for (ARTC* riga = righe; riga != nullptr; riga = riga->Pasucc) {
    Rec_DettFatt2v& r = riga->REC;
    if (QtaZeroInUnoOk && r.QTA1 == 0.0) r.QTA1 = 1.0;
    if (!TestoVuoto(CodArticoloDefaultMag) && r.CodArt.trimmed().isEmpty() && r.PRZ != 0.0 &&
        r.QTA1 != 0.0)
      r.CodArt = CodArticoloDefaultMag;
    const bool conCodice = !r.CodArt.trimmed().isEmpty();
    if (!(conCodice || (r.PRZ != 0.0 && r.QTA1 != 0.0)) || CodiceRigaSpeciale(r.CodArt)) continue;
    // The bounds apply to each row: a row with a deep or wide bill never stops later rows.
    u.C = 0;
    u.limite = false;
    u.N = dati.TipoMov == 7 && r.QTA1 < -0.00001;
    ControlloGiacenze(u, *riga, dati.TipoMov, 1);
    if (u.limite) troncati << r.CodArt.trimmed();
  }
  SvuotaListaDistinta();
  ScriviArticoli(u);
  ChiudiArchivio(u.a);
  for (auto* righe : {&u.giornale, &u.movimentiQta}) {
    std::vector<std::size_t> nonScritte;
    if (AccodaRighePnotaMag(*righe, righe == &u.movimentiQta, &nonScritte)) continue;
    u.fallito = true;
    for (std::size_t i : nonScritte)
      if (!u.movimentiNonScritti.contains((*righe)[i].CodArt3))
        u.movimentiNonScritti << (*righe)[i].CodArt3;
  }
  if (!troncati.isEmpty())
    Avvisa(QStringLiteral("Distinta Base troppo complessa (oltre ") +
           QString::number(MassimoEsplosioniRiga) + QStringLiteral(" esplosioni o ") +
           QString::number(ProfonditaMassimaDistinte) +
           QStringLiteral(" livelli): movimenti di magazzino incompleti per ") +
           troncati.join(QStringLiteral(", ")));
  // Inside an act a failed write undoes the whole act, which then says so: what this update
  // did and did not record no longer matters.
  if (u.fallito && AttoFallito()) return false;
  if (u.fallito) {
    QString testo = QStringLiteral("Aggiornamento del magazzino incompleto.");
    if (!u.articoliNonScritti.isEmpty())
      testo += QStringLiteral("\nArticoli non aggiornati: ") +
               u.articoliNonScritti.join(QStringLiteral(", "));
    if (!u.movimentiNonScritti.isEmpty())
      testo += QStringLiteral("\nMovimenti di magazzino non registrati per: ") +
               u.movimentiNonScritti.join(QStringLiteral(", "));
    MostraErrore(testo);
    return false;
  }
  return true;
}

bool AggiornaGiacenzeDocumento(ARTC* righe, const QString& nomeParte, const QString& rifDoc,
                               int tipoDoc, const QString& marcatore, bool totali, bool differita,
                               bool annulla, bool pnota, bool quantita, bool nuovoCliente,
                               const QString& citta, const QString& zona, const QString& cap,
                               const QString& prov, int codCli3, int codCli2, int codCli1, int anno,
                               int mese, int giorno, int tipoMov) {
  DatiAggiornamentoGiacenze d;
  d.NomeParte = nomeParte;
  d.RifDoc = rifDoc;
  d.TipoDoc = tipoDoc;
  d.Marcatore = marcatore;
  d.Totali = totali;
  d.Differita = differita;
  d.Annulla = annulla;
  d.Pnota = pnota;
  d.Quantita = quantita;
  d.NuovoCliente = nuovoCliente;
  d.Citta = citta;
  d.Zona = zona;
  d.Cap = cap;
  d.Prov = prov;
  d.CodCli3 = codCli3;
  d.CodCli2 = codCli2;
  d.CodCli1 = codCli1;
  d.Anno = anno;
  d.Mese = mese;
  d.Giorno = giorno;
  d.TipoMov = tipoMov;
  return AggiornaGiacenzeDocumento(righe, d);
}

}  // namespace qo
