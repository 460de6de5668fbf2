#include "retail/completion/sale_completion.h"

#include "cashjournal/journal_files.h"
#include "cashjournal/posting.h"
#include "cashjournal/registration_numbers.h"
#include "documents/store/document_records.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/registration_notes.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/last_used_values_numbers.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/values/field_queries.h"
#include "retail/completion/loyalty_points.h"
#include "retail/completion/sale_files.h"
#include "retail/sale/work_files.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/stock/stock_update.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace qo {

double FattoreBuono = 1;

void AzzeraStatoConclusioneVendita() {
  FattoreBuono = 1;
}

namespace {

// The log lines of the retail sale (log kind 2): a failed update, a concluded sale.
constexpr int RigaLogErroreVendita = 47;
constexpr int RigaLogVenditaConclusa = 48;

bool Domanda(const QString& testo) {
  return PoniDomanda(QString(), testo, false, false) == RispostaSi;
}

// The account of a line of the posting frame as the combo shows it: its text, or, for a sale
// read from a file (which keeps only the item index), the item of that index among the
// accounts in use ("04  Vendite").
QString TestoContoRiga(const RigaPrimaNotaVendita& riga, QList<RecContoPn>* conti) {
  if (!riga.Conto.trimmed().isEmpty() || riga.IndiceConto < 0) return riga.Conto;
  if (conti->isEmpty()) CaricaConti(*conti);
  int voce = 0;
  for (qsizetype i = 0; i < conti->size(); ++i) {
    const RecContoPn& c = conti->at(i);
    if (TestoVuoto(c.Descrizione) || !ContoInUso(c.Codice)) continue;
    if (voce++ == riga.IndiceConto)
      return GiornoMeseDueCifre(static_cast<int>(i) + 1) + QStringLiteral("  ") + c.Descrizione;
  }
  return QString();
}

// The first character of a leading number of a category text ("3-Negozi" gives 3), 0 none.
int CodiceCategoria(const QString& testo) {
  int n = 0;
  for (QChar c : testo.trimmed()) {
    if (!c.isDigit()) break;
    n = n * 10 + c.digitValue();
    if (n > 99999999) break;
  }
  return n;
}

// Writes the registrations with one block of registration numbers; primo takes the block's
// first number when it has none yet. True when each was written (otherwise ContiNonRegistrati
// names the accounts).
bool EseguiRegistrazioni(const RegistrazioniVendita& registrazioni, const QDate& data, int& primo) {
  if (registrazioni.empty()) return true;
  const int quante = static_cast<int>(registrazioni.size());
  const BloccoNumeriPNota numeri(quante, 0);
  bool tutte = true;
  for (const RegistrazioneVendita& r : registrazioni) {
    QString uscita;
    tutte = RegistraPrimaNota(data.day(), data.month(), data.year(), r.conto, r.codice,
                              r.descrizione, r.testoConto, r.importo, r.contropartita, true, false,
                              r.avvisoZero, uscita) &&
            tutte;
    if (AttoFallito()) return false;
  }
  // Each registration drew one number: the counter now stands right after them, with a block
  // of numbers as inside a run of registrations (which numbers in memory, not by blocks).
  if (primo < 0) primo = NumProgrPNota - quante;
  return tutte;
}

RegistrazioneVendita RegistrazionePunti(const QString& codice, const QString& descrizione,
                                        double punti) {
  RegistrazioneVendita r;
  r.conto = ContoTesseraPunti;
  r.codice = codice;
  r.descrizione = descrizione;
  r.importo = punti;
  return r;
}

// A sale concluded inside a batch of off-line sales posted as one act: what the conclusion
// tells the person and the log waits until the batch's act is kept (an act undone would
// otherwise leave the log naming sales that were not posted, and the batch posts them again),
// and the last-sale work files are written once, for the batch's last sale.
struct ConclusioneInLotto {
  QStringList righeLog;  // the log lines 48 of the sale, in order
  QString errorePunti;   // the error of points not assigned
  int primaRegistrazione = 0;
  int fineRegistrazioni = 0;  // the counter after the sale's registrations
};
struct LottoVendite {
  std::vector<ConclusioneInLotto> concluse;
  std::optional<Vendita> ultima;  // the last sale concluded, as the work files keep it
  bool registriToccati = false;   // a sale that failed may have changed the registries
  // The VAT rates found in the VAT table by an earlier sale of the run: a sale whose rates
  // are all among them does not read the table again (nothing changes it during the run).
  std::set<double>* aliquoteInTabella = nullptr;
};

// The log line of a sale: "Vendita al dettaglio n." N, the reference in double quotes, the
// card code, then the tail.
QString RigaLogVendita(const StatoVendita& stato, const QString& coda) {
  return QStringLiteral("Vendita al dettaglio n.") + TestoNumeroVendita(stato) + QLatin1Char(' ') +
         QLatin1Char('"') + stato.Riferimento + QLatin1Char('"') + QStringLiteral(" - ") +
         stato.CodiceFiscale + QLatin1Char(' ') + coda;
}

}  // namespace

// --- Totals.

TotaliVendita CalcolaTotaliVendita(Vendita& vendita) {
  TotaliVendita t;
  const bool reso = vendita.stato.ResoOk;
  for (ARTC& riga : vendita.righe) {
    CalcolaImportoRiga(riga);
    const Rec_DettFatt2v& r = riga.REC;
    t.Quantita += r.QTA1;
    const double base = ScorporaPerc(PrezziIvaCompresaOk, r.IVA3, r.QTA1 * r.PRZ);
    const double fattore = FattoreSconti(r.SC1, r.SC2, r.SC_3);
    t.Sconto += (1 - fattore) * base;
    double valore = fattore * base;
    if (valore > -9e-7 && valore < 9e-7) continue;
    if (reso) valore = -valore;
    if (r.IVA3 != 0) {
      t.Imponibile += valore;
      t.Imposta += valore * NormalizzaPerc(r.IVA3) / 100;
      std::size_t linea = 0;
      while (linea < t.CodiceIva.size() && t.CodiceIva[linea] != 0 && t.CodiceIva[linea] != r.IVA3)
        ++linea;
      if (linea < t.CodiceIva.size()) {
        t.CodiceIva[linea] = r.IVA3;
        t.ImponibileIva[linea] += valore;
      } else {
        t.ImpostaOltreRiepilogo += valore * NormalizzaPerc(r.IVA3) / 100;
      }
    } else {
      t.Esente += valore;
    }
  }
  t.Totale = t.Imponibile + t.Imposta + t.Esente;
  vendita.stato.TotaleVendita = t.Totale;
  vendita.stato.TotImposta = t.Imposta;
  return t;
}

// --- Texts.

bool PuntiApplicabili(const StatoVendita& stato) {
  return PuntiFedeltaOk && stato.AggiornaPunti && !stato.CodiceFiscale.trimmed().isEmpty();
}

QString TestoNumeroVendita(const StatoVendita& stato) {
  QString n = QString::number(static_cast<qint64>(std::llround(stato.Numero)));
  if (n.size() < 2) n.prepend(QLatin1Char('0'));
  if (ModoRete && NumPostazioni > 1)
    n = FormattaNumero(1, false, NumPostazione) + QLatin1Char('/') + n;
  if (stato.UtenteVendita >= 1 && stato.UtenteVendita <= NumeroUtentiEditor)
    n += QStringLiteral("/U") +
         QString::number(stato.UtenteVendita).rightJustified(2, QLatin1Char('0'));
  return n;
}

QString TestoRiferimentoVendita(const StatoVendita& stato, const QTime& ora) {
  QString r = stato.Riferimento;
  if (PuntiApplicabili(stato)) r += QLatin1Char(' ') + stato.CodiceFiscale;
  if (stato.InserisciOrario) {
    QTime quando = ora;
    if (ModoOffLine == 2 && stato.OraVenditaOffLine > 0)
      quando = QTime::fromMSecsSinceStartOfDay(
          static_cast<int>(std::llround(std::fmod(stato.OraVenditaOffLine, 1.0) * 86400000.0)) %
          86400000);
    r += QStringLiteral(" [") + quando.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(']');
  }
  return r;
}

QString RiferimentoMagazzinoVendita(const StatoVendita& stato) {
  const QString n = TestoNumeroVendita(stato);
  if (n.isEmpty()) return n;
  return (stato.ModoVendita == 1 ? QStringLiteral("V-") : QStringLiteral("S-")) + n;
}

QString DescrizionePrimaNotaVendita(const StatoVendita& stato, const QString& riferimento) {
  if (stato.ContiPrimaNota && stato.ModoVendita == 1)
    return QStringLiteral("Vendita n.") + TestoNumeroVendita(stato) + QLatin1Char(' ') +
           riferimento + QLatin1Char(' ');
  return RiferimentoMagazzinoVendita(stato);
}

QString TestoEtichettaPunti(const StatoVendita& stato) {
  const QString punti =
      FormattaNumero(CodFormatoPunti, false, ConvertiReale(stato.Punti, CodFormatoPunti));
  QString testo = stato.TestoClienteScontrino.trimmed().isEmpty()
                      ? QStringLiteral("Punti : ") + punti
                      : stato.TestoClienteScontrino + QStringLiteral(" Punti: ") + punti;
  if (stato.BuonoScelto > 0) testo += QStringLiteral(" - ") + stato.TestoBuonoScelto;
  return testo;
}

double PuntiGuadagnatiVendita(const StatoVendita& stato) {
  if (stato.ResoOk) return -PuntiDaImporto(std::fabs(stato.TotaleVendita));
  return PuntiDaImporto(stato.TotaleVendita);
}

QString TestoPuntiVendita(const StatoVendita& stato) {
  if (!PuntiApplicabili(stato)) return QString();
  return QStringLiteral(" (Punti da aggiungere ") +
         FormattaNumero(10, false, PuntiGuadagnatiVendita(stato)) + QLatin1Char(')') +
         QStringLiteral(" -> ") + TestoEtichettaPunti(stato);
}

// --- Payments.

void RegistraPagamento(const StatoVendita& stato, const QString& descrizione, int tipo,
                       double importo, RegistrazioniVendita& registrazioni) {
  if (importo == 0) return;
  QString conto;
  QString codice;
  const RecParametriEditor& p = ParametriEditor;
  if (p.ContiTipiPagamentoOk && tipo >= 0 && tipo < NumeroTipiPagamento) {
    const int numero = p.ContoTipoPagamento[static_cast<std::size_t>(tipo)];
    if (numero > 0) conto = QString::number(numero).rightJustified(2, QLatin1Char('0'));
    codice = p.CodMovTipoPagamento[static_cast<std::size_t>(tipo)].trimmed();
  }
  const RigaPrimaNotaVendita& d = stato.PrimaNota[RigaPnPagamento];
  if (conto.trimmed().isEmpty()) {
    QList<RecContoPn> conti;
    conto = TestoContoRiga(d, &conti);
  }
  if (codice.isEmpty()) codice = d.CodiceMovimento;
  RegistrazioneVendita r;
  r.testoConto = conto;
  r.codice = codice;
  r.descrizione =
      descrizione + QStringLiteral("(Inc)") + QLatin1Char('-') + NomeTipoPagamentoPers(tipo);
  r.importo = importo;
  r.contropartita = true;
  r.avvisoZero = true;
  registrazioni.push_back(std::move(r));
}

void RegistraPagamentoConResto(StatoVendita& stato, const QString& descrizione, int tipo,
                               double importo, RegistrazioniVendita& registrazioni) {
  const RecParametriEditor& p = ParametriEditor;
  const bool contanti =
      tipo == 0 || (p.StampaDirettaAnteprimaOk && p.PagamentoPredefinitoAnteprimaOk &&
                    tipo == p.TipoPagamentoPredefinito);
  if (contanti && stato.RestoPagamento > 0 && importo >= stato.RestoPagamento) {
    importo -= stato.RestoPagamento;
    stato.RestoPagamento = 0;
  }
  RegistraPagamento(stato, descrizione, tipo, importo, registrazioni);
}

RegistrazioniVendita PagamentiVendita(StatoVendita& stato, const QString& descrizione) {
  RegistrazioniVendita r;
  if (stato.NumeroPagamenti <= 1) {
    if (stato.ImportoPagamento1 == 0) stato.ImportoPagamento1 = stato.TotaleVendita;
    RegistraPagamentoConResto(stato, descrizione, stato.IndicePagamento, stato.ImportoPagamento1,
                              r);
  } else {
    RegistraPagamentoConResto(stato, descrizione, stato.TipoPagamento1, stato.ImportoPagamento1, r);
    RegistraPagamentoConResto(stato, descrizione, stato.TipoPagamento2, stato.ImportoPagamento2, r);
    if (stato.NumeroPagamenti > 2)
      RegistraPagamentoConResto(stato, descrizione, stato.TipoPagamento3, stato.ImportoPagamento3,
                                r);
  }
  if (stato.RestoPagamento > 0) RegistraPagamento(stato, descrizione, 0, -stato.RestoPagamento, r);
  return r;
}

// --- Failures.

void SegnalaErroreAggiornamento(const StatoVendita& stato, const QString& cosa, bool riuscito,
                                bool mostra, int primaRegistrazione) {
  if (riuscito) return;
  const QString t = cosa + QStringLiteral(" [Scarico: ") + stato.Riferimento +
                    QStringLiteral(" N=") + FormattaNumero(1, false, stato.Numero) +
                    QLatin1Char(']');
  if (mostra)
    MostraErrore(QStringLiteral("§§§ Nell'aggiornamento ") + t +
                 QStringLiteral(" Esegui successivamente l'aggiornamento"));
  QString nota;
  NotaRegPrimaNota(primaRegistrazione, nota);
  ScriviLog(LogVendite, QStringLiteral("§§§ Errore nell'aggiornamento ") + t + nota,
            RigaLogErroreVendita);
}

// --- Customer.

ELEM* ClienteDellaVendita(const StatoVendita& stato) {
  RecArchivio* archivio = ArchivioClienti;
  if (archivio == nullptr) return nullptr;
  bool ok = false;
  const int codice = stato.CodiceCliente.trimmed().toInt(&ok);
  if (ok && codice != 0)
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
      if (e->CodiceInt == codice) return e;
  return CercaClienteTessera(stato.CodiceFiscale);
}

// --- The conclusion.

namespace {

// ConcludiVendita, or, with lotto, one sale of a batch concluded inside the batch's act.
bool ConcludiVenditaDi(Vendita& vendita, const QStringList& fileConclusi, LottoVendite* lotto) {
  StatoVendita& s = vendita.stato;
  ControllaIvaZeroRighe(vendita.righe);
  if (s.ResoOk) s.BuonoScelto = 0;
  std::optional<Vendita> ultima;
  if (s.ModoVendita == 1) {
    if (lotto != nullptr)
      ultima = vendita;
    else
      SalvaUltimaVendita(vendita);
  }

  // The voucher's value spread over the prices, once.
  if (PuntiApplicabili(s) && s.BuonoScelto > 0 && !s.BuonoApplicato &&
      LeggiValoreBuono(s.BuonoScelto) != 0) {
    CalcolaTotaliVendita(vendita);
    FattoreBuono =
        s.TotaleVendita == 0 ? 1.0 : 1.0 - LeggiValoreBuono(s.BuonoScelto) / s.TotaleVendita;
    if (FattoreBuono != 1.0) {
      for (ARTC& riga : vendita.righe) {
        riga.REC.PRZ = ArrotondaPerCodice(CodFormatoImporti, false, riga.REC.PRZ * FattoreBuono);
        CalcolaImportoRiga(riga);
      }
    }
    // Marked applied at once: a conclusion stopped by a question below must not discount the
    // prices a second time when the sale is concluded again.
    s.BuonoApplicato = true;
  }

  // The first registration number of the sale: the first of its block of numbers (another
  // station may have drawn numbers since this one last did).
  int primaRegistrazione = -1;
  ContiNonRegistrati.clear();
  CalcolaTotaliVendita(vendita);
  RigheDocumento righe = vendita.righe;
  const RecParametriEditor& p = ParametriEditor;
  if (p.EliminaRigheQtaZeroOk) EliminaRigheDettaglio(righe, 1);
  if (p.EliminaRigheSenzaCodiceOk) EliminaRigheDettaglio(righe, 2);
  if (p.EliminaRigheVuoteOk) EliminaRigheDettaglio(righe, 3);
  if (righe.Vuote()) return false;
  if (s.ContoEuroLire != 0 &&
      !Domanda(QStringLiteral("C'è stata una conversione Euro-Lire, confermi Aggiornamento")))
    return false;
  bool aliquoteNote = lotto != nullptr && lotto->aliquoteInTabella != nullptr;
  for (const ARTC* r = righe.Testa; aliquoteNote && r != nullptr; r = r->Pasucc)
    aliquoteNote = r->REC.IVA3 == 0.0 || lotto->aliquoteInTabella->contains(r->REC.IVA3);
  if (!aliquoteNote) {
    if (ControllaTabellaIvaRighe(righe)) {
      if (lotto != nullptr && lotto->aliquoteInTabella != nullptr)
        for (const ARTC* r = righe.Testa; r != nullptr; r = r->Pasucc)
          lotto->aliquoteInTabella->insert(r->REC.IVA3);
    } else if (!Domanda(QStringLiteral("Confermi ugualmente lo scarico dei prodotti"))) {
      return false;
    }
  }

  const QDate data = s.Data.isValid() ? s.Data : DataLavoroQ();
  const QString riferimento = TestoRiferimentoVendita(s, AdessoPc().time());
  const QString numero = TestoNumeroVendita(s);
  const StatoVendita prima = s;  // the payment block as it was, should the act be undone

  const int numeroPnPrima = NumProgrPNota;
  AttoUnico atto(QStringLiteral("Vendita al dettaglio n.") + numero);
  // Undoing the act puts the files back; the registries' elements and the registration counter
  // in memory follow them.
  bool registriToccati = false;
  auto ripristinaMemoria = [&] {
    NumProgrPNota = numeroPnPrima;
    if (!registriToccati) return;
    // In a batch the files are put back when the batch's act is undone: the batch reloads.
    if (lotto != nullptr) {
      lotto->registriToccati = true;
      return;
    }
    LiberaElementi(ArchivioArticoli);
    LiberaElementi(ArchivioClienti);
    RicaricaArchiviVariati(3, true, true);
  };
  // A failed step: reported naming it, nothing of the act kept, the sale left as it was.
  auto fallito = [&](const QString& cosa) {
    s = prima;
    SegnalaErroreAggiornamento(s, cosa, false, true,
                               primaRegistrazione < 0 ? numeroPnPrima : primaRegistrazione);
    registriToccati = registriToccati || atto.Fallito();
    if (atto.Fallito())
      atto.Concludi();  // undoes the act and says why a write failed
    else
      atto.Annulla();
    ripristinaMemoria();
    return false;
  };

  DatiAggiornamentoGiacenze d;
  d.NomeParte = riferimento;
  d.RifDoc = RiferimentoMagazzinoVendita(s);
  d.TipoDoc = TipoDocVenditaBanco;
  d.Totali = s.AggiornaPrezzi;
  d.Annulla = s.ResoOk;
  d.Pnota = true;
  d.Quantita = s.AggiornaQuantita;
  d.NuovoCliente = s.NuovoCliente;
  d.Citta = s.Citta;
  d.Zona = s.Zona;
  d.Cap = s.Cap;
  d.Prov = s.Provincia;
  d.CodCli1 = CodiceCategoria(s.Categorie[0]);
  d.CodCli2 = CodiceCategoria(s.Categorie[1]);
  d.CodCli3 = CodiceCategoria(s.Categorie[2]);
  d.Giorno = data.day();
  d.Mese = data.month();
  d.Anno = data.year();
  d.TipoMov = 5;
  // A registry that cannot be opened changes nothing; any other outcome may have changed the
  // articles' elements.
  const bool giacenze = AggiornaGiacenzeDocumento(righe.Testa, d);
  registriToccati = giacenze;
  if (!giacenze || atto.Fallito()) return fallito(QStringLiteral("del Magazzino"));

  const QString descrizione = DescrizionePrimaNotaVendita(s, riferimento);
  if (s.ContiPrimaNota && s.ModoVendita == 1) {
    RegistrazioniVendita registrazioni;
    QList<RecContoPn> conti;
    auto riga = [&](int n, double importo, const QString& coda) {
      const RigaPrimaNotaVendita& r = s.PrimaNota[static_cast<std::size_t>(n)];
      if (!r.Attiva) return;
      RegistrazioneVendita reg;
      reg.testoConto = TestoContoRiga(r, &conti);
      reg.codice = r.CodiceMovimento;
      reg.descrizione = descrizione + coda;
      reg.importo = importo;
      registrazioni.push_back(std::move(reg));
    };
    riga(RigaPnImponibile, s.TotaleVendita - s.TotImposta, QStringLiteral("(Imp)"));
    riga(RigaPnImposta, s.TotImposta, QStringLiteral("***IVA***"));
    riga(RigaPnTotale, s.TotaleVendita, QStringLiteral("(Tot)"));
    if (s.PrimaNota[RigaPnPagamento].Attiva || (p.ContiTipiPagamentoOk && s.Pagamento)) {
      RegistrazioniVendita pagamenti = PagamentiVendita(s, descrizione);
      registrazioni.insert(registrazioni.end(), pagamenti.begin(), pagamenti.end());
    }
    if (!EseguiRegistrazioni(registrazioni, data, primaRegistrazione) ||
        !ContiNonRegistrati.isEmpty())
      return fallito(QStringLiteral("della Prima Nota [conti:") + ContiNonRegistrati +
                     QLatin1Char(']'));
  }

  const QString testoPunti = TestoPuntiVendita(s);
  QString rigaErrorePunti;
  QString erroreDiPunti;
  if (PuntiApplicabili(s)) {
    const double guadagnati = PuntiGuadagnatiVendita(s);
    const double usati = s.ResoOk ? 0.0 : LeggiPuntiBuono(s.BuonoScelto);
    if (guadagnati != 0 || usati != 0) {
      ELEM* cliente = ClienteDellaVendita(s);
      const bool sommati =
          cliente != nullptr &&
          SommaCampoElementoNum(cliente, ArchivioClienti, CampoPuntiCliente, guadagnati - usati);
      if (atto.Fallito()) return fallito(QStringLiteral("dei Punti"));
      if (!sommati) {
        erroreDiPunti = QStringLiteral("Non sono riuscito ad aggiornare i Punti di: ") +
                        s.CodiceFiscale + testoPunti;
        if (lotto == nullptr) MostraErrore(erroreDiPunti);
        rigaErrorePunti = RigaLogVendita(
            s, QStringLiteral("\" *** Errore Punti non assegnati *** ") + testoPunti);
      }
    }
    RegistrazioniVendita punti;
    if (usati > 0) punti.push_back(RegistrazionePunti(CodMovPuntiMaturati, descrizione, -usati));
    if (s.BuonoScelto > 0 && usati > 0)
      punti.push_back(RegistrazionePunti(
          CodMovBuoniSconto, s.TestoBuonoScelto + QStringLiteral(" -> ") + riferimento, usati));
    punti.push_back(RegistrazionePunti(CodMovPuntiMaturati, descrizione, guadagnati));
    ContiNonRegistrati.clear();
    if (!EseguiRegistrazioni(punti, data, primaRegistrazione) || !ContiNonRegistrati.isEmpty())
      return fallito(QStringLiteral("dei Punti [conti:") + ContiNonRegistrati + QLatin1Char(']'));
  }

  for (const QString& file : fileConclusi)
    if (!platform::RimuoviFile(file) || atto.Fallito())
      return fallito(QStringLiteral("della cancellazione di ") + QFileInfo(file).fileName());
  if (primaRegistrazione < 0) primaRegistrazione = NumProgrPNota;
  if (!atto.Concludi()) {
    registriToccati = true;
    s = prima;
    SegnalaErroreAggiornamento(s, QStringLiteral("della Vendita"), false, false,
                               primaRegistrazione);
    ripristinaMemoria();
    return false;
  }

  QString nota;
  NotaRegPrimaNota(primaRegistrazione, nota);
  if (lotto != nullptr) {
    ConclusioneInLotto c;
    if (!rigaErrorePunti.isEmpty()) c.righeLog << rigaErrorePunti;
    c.righeLog << RigaLogVendita(s, nota + testoPunti);
    c.errorePunti = erroreDiPunti;
    c.primaRegistrazione = primaRegistrazione;
    c.fineRegistrazioni = NumProgrPNota;
    lotto->concluse.push_back(std::move(c));
    if (ultima) lotto->ultima = std::move(ultima);
  } else {
    if (!rigaErrorePunti.isEmpty()) ScriviLog(LogVendite, rigaErrorePunti, RigaLogVenditaConclusa);
    ScriviLog(LogVendite, RigaLogVendita(s, nota + testoPunti), RigaLogVenditaConclusa);
  }

  s.Numero += 1;
  if (s.ModoVendita == 1)
    VenditaUltimoNumero = static_cast<int>(s.Numero);
  else
    ScaricoUltimoNumero = static_cast<int>(s.Numero);
  // Kept at once: a program killed before its end must not hand this number out again. A
  // failed save is reported by the save; the sale stays posted. A batch keeps its numbers once,
  // when the whole batch is kept.
  if (lotto == nullptr)
    SalvaValoreUltima(s.ModoVendita == 1 ? VenditaUltimoNumero : ScaricoUltimoNumero);

  vendita.righe.Libera();
  vendita.copia.clear();
  AzzeraBuonoEPagamenti(s);
  if (lotto == nullptr) AvvisoRegPrimaNota(primaRegistrazione);
  return true;
}

}  // namespace

bool ConcludiVendita(Vendita& vendita, const QStringList& fileConclusi) {
  return ConcludiVenditaDi(vendita, fileConclusi, nullptr);
}

// --- Work files of the last sale and the history.

bool SalvaVenditaConclusa(const Vendita& vendita) {
  if (vendita.stato.ModoVendita != 1) return true;
  bool ok = true;
  if (ModoOffLine == 1) ok = !SalvaVenditaSuFile(vendita, false).isEmpty();
  if (ParametriEditor.StoricoVenditeOk) ok = !SalvaVenditaSuFile(vendita, true).isEmpty() && ok;
  return ok;
}

bool SalvaUltimaVendita(const Vendita& vendita) {
  const bool righe = SalvaRigheSuFile(
      vendita.righe, NomeFileUscitaVendita(vendita.stato, SuffissoRigheUltima), false);
  const bool dati = SalvaDatiVendita(
      vendita.stato, NomeFileUscitaVendita(vendita.stato, SuffissoDatiUltima), false);
  return righe && dati;
}

bool CaricaUltimaVendita(Vendita& vendita) {
  const QString nomeRighe = NomeFileUscitaVendita(vendita.stato, SuffissoRigheUltima);
  RigheDocumento righe;
  QString motivo;
  if (!platform::EsisteFile(nomeRighe) || !CaricaRigheVendita(righe, nomeRighe, motivo)) {
    MostraErrore(QStringLiteral("Ultima Vendita al dettaglio non trovata"));
    return false;
  }
  vendita.righe = std::move(righe);
  vendita.copia.clear();
  LeggiDatiVendita(vendita.stato, NomeFileUscitaVendita(vendita.stato, SuffissoDatiUltima), false);
  CalcolaTotaliVendita(vendita);
  vendita.stato.CodiceCliente.clear();
  if (ELEM* cliente = CercaClienteTessera(vendita.stato.CodiceFiscale))
    vendita.stato.CodiceCliente = QString::number(cliente->CodiceInt);
  return true;
}

// --- The update commands and the close query.

bool AggiornaVenditaDettaglio(Vendita& vendita) {
  StatoVendita& s = vendita.stato;
  if (s.ContiPrimaNota) {
    bool mancante = false;
    for (int n : {RigaPnImponibile, RigaPnImposta, RigaPnTotale}) {
      const RigaPrimaNotaVendita& r = s.PrimaNota[static_cast<std::size_t>(n)];
      if (r.Attiva && ((r.Conto.trimmed().isEmpty() && r.IndiceConto < 0) ||
                       r.CodiceMovimento.trimmed().isEmpty()))
        mancante = true;
    }
    if (mancante && !Domanda(QStringLiteral("Conti Prima Nota non definiti. Continuo")))
      return false;
  }
  CalcolaTotaliVendita(vendita);
  if (s.ModoVendita == 1 && s.TotaleVendita == 0 &&
      !Domanda(QStringLiteral("Totale vendita = 0. Continuo")))
    return false;
  SalvaVenditaConclusa(vendita);
  SalvaRigheAppunti(vendita);
  // The line editor reads the flag as "the sale was posted": only a concluded sale sets it.
  const bool conclusa = ConcludiVendita(vendita);
  if (conclusa) VenditaAggiornata = true;
  return conclusa;
}

bool ConfermaUscitaVendita(const Vendita& vendita, bool sospendi) {
  if (vendita.righe.Vuote()) {
    if (sospendi) SalvaVenditaSospesa(vendita);
    return true;
  }
  if (sospendi) return SalvaVenditaSospesa(vendita);
  if (vendita.stato.UsaAppVendDett) return true;
  return Domanda(QStringLiteral("Confermi uscita senza aggiornare"));
}

// --- The off-line sales.

namespace {

// The sales of one act of the off-line posting: each act writes the cash journal's counters
// and balances once and is recorded once, where a sale in an act of its own rewrote every
// balance file it touched; a crash undoes at most the act under way, whose pairs are still
// in the folder.
constexpr std::size_t VenditeOffLinePerAtto = 250;

// One off-line pair: its state file, the base path, and its rows file (empty when missing).
struct CoppiaOffLine {
  QString fileDati;
  QString base;
  QString fileRighe;
  QString fileStringhe;  // the rows file's strings file, when there is one
};

// Reads the pair into the sale; the reason why it cannot be posted, empty when it can.
QString LeggiCoppiaOffLine(const CoppiaOffLine& c, Vendita& vendita) {
  vendita = Vendita{};
  vendita.stato.ModoVendita = 1;
  QString motivo;
  if (c.fileRighe.isEmpty())
    motivo = QStringLiteral("manca il file delle righe");
  else if (!LeggiVenditaDaFile(vendita, c.base, false))
    motivo = QStringLiteral("file danneggiato");
  else if (vendita.righe.Vuote())
    motivo = QStringLiteral("vendita senza righe");
  NomeVenditaCorrente.clear();
  vendita.stato.ModoVendita = 1;
  vendita.stato.CodiceCliente.clear();
  return motivo;
}

QStringList FileCoppia(const CoppiaOffLine& c) {
  QStringList file = {c.fileRighe, c.fileDati};
  if (!c.fileStringhe.isEmpty()) file << c.fileStringhe;
  return file;
}

QString NomeCoppia(const CoppiaOffLine& c) {
  return QFileInfo(c.base).fileName();
}

// The posting of the folder's pairs: how many were concluded, the pairs kept with their
// reasons, the last sale concluded in a batch whose work files are still to be written.
struct PostingOffLine {
  const std::vector<CoppiaOffLine>& coppie;
  int conteggio = 0;
  QStringList nonContabilizzate;
  std::optional<Vendita> ultima;
  std::set<double> aliquoteInTabella;

  void Tieni(std::size_t k, const QString& motivo) {
    nonContabilizzate << NomeCoppia(coppie[k]) + QStringLiteral(": ") + motivo;
  }

  // One sale in an act of its own.
  void DaSola(std::size_t k) {
    Vendita vendita;
    QString motivo = LeggiCoppiaOffLine(coppie[k], vendita);
    if (motivo.isEmpty()) {
      if (ConcludiVendita(vendita, FileCoppia(coppie[k]))) {
        ++conteggio;
        ultima.reset();  // its work files are written
      } else {
        motivo = QStringLiteral("non contabilizzata");
      }
    }
    if (!motivo.isEmpty()) Tieni(k, motivo);
    platform::ElaboraMessaggi();
  }

  // The sales [da, a) as one act. The act is kept whole, or undone whole: then the index of
  // the sale whose conclusion failed (its failure already reported), or a when the act failed
  // at its end.
  std::optional<std::size_t> InUnAtto(std::size_t da, std::size_t a) {
    // The window's events between two acts, never inside one: nothing else joins an act.
    platform::ElaboraMessaggi();
    const int numeroPn = NumProgrPNota;
    const int numeroPn2 = NumProgrPNota2;
    const int numeroVendita = VenditaUltimoNumero;
    const int numeroScarico = ScaricoUltimoNumero;
    LottoVendite lotto;
    lotto.aliquoteInTabella = &aliquoteInTabella;
    QStringList tenute;
    std::optional<std::size_t> fallita;
    {
      AttoUnico atto(QStringLiteral("Vendite fatte in off-line"));
      IniziaSerieRegistrazioni(true);
      for (std::size_t k = da; k < a && !fallita; ++k) {
        Vendita vendita;
        QString motivo = LeggiCoppiaOffLine(coppie[k], vendita);
        if (motivo.isEmpty() && !ConcludiVenditaDi(vendita, FileCoppia(coppie[k]), &lotto)) {
          // A sale stopped before it changed anything (no rows, a question answered No) is
          // kept; one stopped by a failed step undid the whole act.
          if (atto.Fallito())
            fallita = k;
          else
            motivo = QStringLiteral("non contabilizzata");
        }
        if (!motivo.isEmpty() && !fallita)
          tenute << NomeCoppia(coppie[k]) + QStringLiteral(": ") + motivo;
      }
      bool tenuto = false;
      // The counters and balances of the act's registrations written with its other changes.
      if (!fallita && !atto.Fallito()) tenuto = ConcludiSerieRegistrazioni() && atto.Concludi();
      if (!tenuto) {
        if (!fallita) fallita = a;
        AbbandonaSerieRegistrazioni();
        // A failed write is told by the act's end (the reason: a full disk...).
        if (atto.Fallito())
          atto.Concludi();
        else
          atto.Annulla();
      }
    }
    if (fallita) {
      // The files are as before the act: the memory follows them.
      NumProgrPNota = numeroPn;
      NumProgrPNota2 = numeroPn2;
      VenditaUltimoNumero = numeroVendita;
      ScaricoUltimoNumero = numeroScarico;
      if (lotto.registriToccati || !lotto.concluse.empty()) {
        LiberaElementi(ArchivioArticoli);
        LiberaElementi(ArchivioClienti);
        RicaricaArchiviVariati(3, true, true);
      }
      return fallita;
    }
    // The number after the batch's sales (off-line pairs are sales), kept at once as a single
    // sale's is; a failed save is reported and the batch stays posted.
    if (!lotto.concluse.empty()) SalvaValoreUltima(VenditaUltimoNumero);
    // Kept: what each sale tells, in order.
    const int numeroDopo = NumProgrPNota;
    for (const ConclusioneInLotto& c : lotto.concluse) {
      if (!c.errorePunti.isEmpty()) MostraErrore(c.errorePunti);
      for (const QString& riga : c.righeLog) ScriviLog(LogVendite, riga, RigaLogVenditaConclusa);
      // The notice of the sale's registrations reads their end from the counter.
      NumProgrPNota = c.fineRegistrazioni;
      AvvisoRegPrimaNota(c.primaRegistrazione);
      NumProgrPNota = numeroDopo;
    }
    conteggio += static_cast<int>(lotto.concluse.size());
    nonContabilizzate << tenute;
    if (lotto.ultima) ultima = std::move(lotto.ultima);
    return std::nullopt;
  }
};

}  // namespace

int ContabilizzaVenditeOffLine() {
  QDir cartella(CartellaOffLine);
  const QStringList trovati =
      CartellaOffLine.trimmed().isEmpty()
          ? QStringList()
          : cartella.entryList({QStringLiteral("*.") + EstensioneDatiOffLine},
                               QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  QStringList nomi;
  for (const QString& nome : trovati)
    if (!nome.trimmed().isEmpty()) nomi << nome;
  if (nomi.isEmpty()) {
    MostraTesto(QStringLiteral("Non vi sono  vendite fatte in off-line"));
    return 0;
  }
  if (TipoParametriEditor != TipoEditorVendita) CaricaParametriEditor(TipoEditorVendita);

  // The folder's files by their names ignoring case, listed once: the files of each pair are
  // found here, so that a pair's missing file never makes a lookup list the whole folder
  // (thousands of files) again.
  QHash<QString, QString> presenti;
  for (const QString& f : cartella.entryList(QDir::Files | QDir::Hidden | QDir::System))
    presenti.insert(f.toLower(), f);
  auto presente = [&](const QString& nome) {
    const QString reale = presenti.value(nome.toLower());
    return reale.isEmpty() ? QString() : cartella.filePath(reale);
  };
  std::vector<CoppiaOffLine> coppie;
  coppie.reserve(static_cast<std::size_t>(nomi.size()));
  for (const QString& nome : nomi) {
    CoppiaOffLine c;
    const QString radice = QFileInfo(nome).completeBaseName();
    c.base = cartella.filePath(radice);
    c.fileDati = cartella.filePath(nome);
    c.fileRighe = presente(radice + QLatin1Char('.') + EstensioneRigheOffLine);
    if (!c.fileRighe.isEmpty())
      c.fileStringhe = presente(QFileInfo(NomeFileStrRighe(c.fileRighe)).fileName());
    coppie.push_back(std::move(c));
  }

  PostingOffLine posting{coppie};
  const platform::CursoreAttesaGuardia attesa;
  const std::size_t n = coppie.size();
  for (std::size_t i = 0; i < n;) {
    const std::size_t a = std::min(n, i + VenditeOffLinePerAtto);
    const std::optional<std::size_t> fallita = posting.InUnAtto(i, a);
    if (!fallita) {
      i = a;
      continue;
    }
    if (*fallita >= a) {
      // The act failed at its end (its counters or balances not written): each sale alone.
      for (std::size_t k = i; k < a; ++k) posting.DaSola(k);
      i = a;
      continue;
    }
    // The sales before the one that failed went through: they are posted again, in an act of
    // their own; the failed one keeps its pair.
    const std::size_t k = *fallita;
    if (k > i && posting.InUnAtto(i, k))
      for (std::size_t m = i; m < k; ++m) posting.DaSola(m);
    posting.Tieni(k, QStringLiteral("non contabilizzata"));
    i = k + 1;
  }
  // The last-sale work files: those of the last sale posted, written once.
  if (posting.ultima) SalvaUltimaVendita(*posting.ultima);

  const int conteggio = posting.conteggio;
  if (conteggio > 1)
    MostraTesto(QStringLiteral("Contabilizzate ") + QString::number(conteggio) +
                QStringLiteral(" vendite"));
  else if (conteggio == 1)
    MostraTesto(QStringLiteral("Contabilizzata una sola vendita"));
  if (!posting.nonContabilizzate.isEmpty())
    Avvisa(QStringLiteral("Vendite in off-line non contabilizzate (i file restano nella cartella "
                          "per un nuovo tentativo):\n") +
           posting.nonContabilizzate.join(QLatin1Char('\n')));
  return conteggio;
}

}  // namespace qo
