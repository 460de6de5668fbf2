#include "receivables/due_date_files.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/article_codes.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qo {

QList<CodS> ElencoScadenzari;
QList<RecGSCA> ElencoScadenze;

namespace {

// The entry list came from a book file that could not be read whole: it is never written
// back over that file.
bool ElencoScadenzeDanneggiato = false;

// The line after the layout mark "#<+>#" of the oldest book files: the entry and every later
// one carry two more annotation lines.
constexpr QLatin1String MarcaDieciRighe("#<+>#");

bool SoloRigheVuote(const QStringList& righe, qsizetype da) {
  for (qsizetype i = da; i < righe.size(); ++i)
    if (TestoNonVuoto(righe.at(i))) return false;
  return true;
}

int LeggiInteroRiga(const QString& riga, bool& errore) {
  return ConvertiInteroFlag(riga.trimmed(), errore);
}

uint16_t Breve(int n) {
  return static_cast<uint16_t>(std::clamp(n, 0, 65535));
}

}  // namespace

// --- The book list.

void LiberaScadenzari() {
  ElencoScadenzari.clear();
}

void CaricaScadenzari() {
  LiberaScadenzari();
  const QString percorso = PercorsoCompleto(DirArchivi, FileElencoScadenzari);
  if (!platform::EsisteFile(percorso)) return;
  QStringList righe;
  if (!platform::LeggiRigheTesto(percorso, righe)) {
    MostraErrore(QStringLiteral("L'elenco degli Scadenzari non può essere letto (") +
                 platform::TestoCodiceIO(platform::LeggiRisultatoIO()) + QStringLiteral("): ") +
                 percorso);
    return;
  }
  if (righe.isEmpty()) return;
  const QString marca = righe.first().trimmed();
  int perVoce = 2;
  qsizetype pos = 0;
  if (marca == MarcaElencoScadenzari) {
    perVoce = 6;
    pos = 1;
  } else if (marca == QStringLiteral("333")) {
    perVoce = 5;
    pos = 1;
  }
  bool errore = false;
  while (pos < righe.size() && !SoloRigheVuote(righe, pos)) {
    CodS s;
    auto riga = [&]() { return pos < righe.size() ? righe.at(pos++) : QString(); };
    s.Codice = LeggiInteroRiga(riga(), errore);
    s.Descr = PulisciTesto(riga());
    if (perVoce >= 5) {
      const QString avviso = riga();
      s.AvvisoOk = TestoNonVuoto(avviso) && LeggiInteroRiga(avviso, errore) > 0;
      s.ggPrima = LeggiInteroRiga(riga(), errore);
      s.ggDopo = LeggiInteroRiga(riga(), errore);
      if (perVoce == 6) s.Utente = LeggiInteroRiga(riga(), errore);
    }
    ElencoScadenzari.append(s);
  }
  SegnalaDatiErrati(errore, QString());
}

bool SalvaScadenzari() {
  QStringList righe{MarcaElencoScadenzari};
  for (const CodS& s : std::as_const(ElencoScadenzari)) {
    if (TestoVuoto(s.Descr)) continue;
    righe << QString::number(s.Codice) << PulisciControlli(s.Descr)
          << (s.AvvisoOk ? QStringLiteral("1") : QString()) << QString::number(s.ggPrima)
          << QString::number(s.ggDopo) << QString::number(s.Utente);
  }
  QString motivo;
  if (!platform::SalvaRigheTesto(PercorsoCompleto(DirArchivi, FileElencoScadenzari), righe,
                                 &motivo)) {
    MostraErrore(QStringLiteral("L'elenco degli Scadenzari non è stato salvato: ") + motivo);
    return false;
  }
  return true;
}

QString DescrizioneScadenzario(int numero) {
  for (const CodS& s : std::as_const(ElencoScadenzari))
    if (s.Codice == numero) return s.Descr;
  return QString();
}

// --- The current book.

QString ImpostaScadenzario(int numero) {
  ScadenzarioCorrente = InteroQuattroCifre(LimitaValore(numero, 1, 9999));
  return PercorsoFileScadenze();
}

QString PercorsoFileScadenze() {
  return PercorsoCompleto(DirArchivi, QStringLiteral("GSCA") + ScadenzarioCorrente +
                                          QStringLiteral(".DAT"));
}

bool TestoIndicaPagato(const QString& testo) {
  const QString t = testo.trimmed();
  return !t.isEmpty() && (t.front() == u'P' || t.front() == u'p');
}

void LiberaScadenze() {
  ElencoScadenze.clear();
  ElencoScadenzeDanneggiato = false;
}

void RicalcolaChiaviScadenze() {
  for (RecGSCA& s : ElencoScadenze) s.Rd = CodificaData31(s.SG, s.SM, s.SA);
}

void OrdinaScadenze() {
  // The comparison keys are made once, not at every comparison.
  struct Voce {
    int rd;
    QString chiave;
    RecGSCA rec;
  };
  std::vector<Voce> voci;
  voci.reserve(ElencoScadenze.size());
  for (RecGSCA& s : ElencoScadenze) voci.push_back({s.Rd, ChiaveConfronto(s.Annotz), std::move(s)});
  std::stable_sort(voci.begin(), voci.end(), [](const Voce& a, const Voce& b) {
    if (a.rd != b.rd) return a.rd < b.rd;
    return QString::compare(a.chiave, b.chiave, Qt::CaseSensitive) < 0;
  });
  ElencoScadenze.clear();
  ElencoScadenze.reserve(static_cast<qsizetype>(voci.size()));
  for (Voce& v : voci) ElencoScadenze.append(std::move(v.rec));
}

bool CaricaScadenze() {
  LiberaScadenze();
  const QString percorso = PercorsoFileScadenze();
  if (!platform::EsisteFile(percorso)) return true;
  QStringList righe;
  if (!platform::LeggiRigheTesto(percorso, righe)) {
    ElencoScadenzeDanneggiato = true;
    MostraErrore(QStringLiteral("Lo Scadenzario ") + ScadenzarioCorrente +
                 QStringLiteral(" non può essere letto (") +
                 platform::TestoCodiceIO(platform::LeggiRisultatoIO()) + QStringLiteral("): ") +
                 percorso);
    return false;
  }
  qsizetype pos = 0;
  int perVoce = 7;
  bool antico = true;
  if (!righe.isEmpty()) {
    const QString marca = righe.first().trimmed();
    if (marca == MarcaScadenzario) {
      perVoce = 9;
      antico = false;
      pos = 1;
    } else if (marca == QStringLiteral("333")) {
      antico = false;
      pos = 1;
    }
  }
  bool errore = false;
  bool tronco = false;
  bool dieciRighe = false;
  while (pos < righe.size() && !SoloRigheVuote(righe, pos)) {
    const qsizetype necessarie = dieciRighe ? 10 : perVoce;
    if (righe.size() - pos < necessarie) {
      tronco = true;
      break;
    }
    auto riga = [&]() { return pos < righe.size() ? righe.at(pos++) : QString(); };
    RecGSCA s;
    s.SG = Breve(LeggiInteroRiga(riga(), errore));
    s.SM = Breve(LeggiInteroRiga(riga(), errore));
    s.SA = Breve(LeggiInteroRiga(riga(), errore));
    s.IMPORTO = LeggiNumeroEsp(riga().trimmed(), errore);
    s.Annotz = riga();
    QString tipo = riga();
    if (antico && !dieciRighe && tipo.left(5) == MarcaDieciRighe) {
      dieciRighe = true;
      if (righe.size() - pos < 4) {
        tronco = true;
        break;
      }
    }
    if (dieciRighe) tipo = riga();
    s.TIPOSC = antico && !dieciRighe ? tipo.left(5) : tipo;
    const QString pagato = riga();
    s.Pagato = pagato.isEmpty() ? QChar(u' ') : pagato.front();
    if (dieciRighe) {
      s.Annotz += QLatin1Char(' ') + riga();
      s.Annotz += QLatin1Char(' ') + riga();
    } else if (perVoce == 9) {
      s.DataPag = LeggiInteroRiga(riga(), errore);
      s.NotePag = riga();
    }
    ConvertiMaiuscoleCodice(s.Annotz, s.Annotz);
    if (s.TIPOSC == QStringLiteral("ANNUALE") && s.SA < AnnoLavoro) {
      s.SA = Breve(AnnoLavoro);
      s.Pagato = QLatin1Char(' ');
      // 29 February rolled into a year that has none is the 28th.
      if (s.SM >= 1 && s.SM <= 12)
        s.SG = Breve(std::min<int>(s.SG, GiorniDelMese(s.SM, s.SA)));
    }
    s.Rd = CodificaData31(s.SG, s.SM, s.SA);
    ElencoScadenze.append(std::move(s));
  }
  SegnalaDatiErrati(errore, QStringLiteral("Scad: ") + ScadenzarioCorrente);
  if (tronco) {
    MostraErrore(QStringLiteral("Lo Scadenzario ") + ScadenzarioCorrente +
                 QStringLiteral(" è incompleto: l'ultima scadenza del file è interrotta (") +
                 percorso + QLatin1Char(')'));
  }
  OrdinaScadenze();
  ElencoScadenzeDanneggiato = errore || tronco;
  return !ElencoScadenzeDanneggiato;
}

QStringList RigheScadenza(const RecGSCA& s) {
  QString importo = FormattaNumeroSenzaSep(s.IMPORTO);
  importo.replace(QLatin1Char(','), QLatin1Char('.'));
  if (importo.isEmpty()) importo = QStringLiteral("0");
  return {QString::number(s.SG),
          QString::number(s.SM),
          QString::number(s.SA),
          importo,
          PulisciControlli(s.Annotz),
          PulisciControlli(s.TIPOSC),
          TestoIndicaPagato(QString(s.Pagato)) ? QStringLiteral("P") : QStringLiteral(" "),
          QString::number(s.DataPag),
          PulisciControlli(s.NotePag)};
}

bool SalvaScadenze() {
  const QString percorso = PercorsoFileScadenze();
  if (ElencoScadenzeDanneggiato) {
    MostraErrore(QStringLiteral("Lo Scadenzario ") + ScadenzarioCorrente +
                 QStringLiteral(" non è stato riscritto perché il suo file non è stato letto "
                                "per intero; i dati salvati restano come erano: ") +
                 percorso);
    return false;
  }
  QStringList righe{MarcaScadenzario};
  for (const RecGSCA& s : std::as_const(ElencoScadenze))
    if (TestoNonVuoto(s.Annotz)) righe += RigheScadenza(s);
  const QString reale = platform::TrovaPercorso(percorso);
  if (righe.size() == 1) {
    if (QFileInfo::exists(reale) && !QFile::remove(reale)) {
      MostraErrore(QStringLiteral("Lo Scadenzario vuoto ") + ScadenzarioCorrente +
                   QStringLiteral(" non può essere cancellato: ") + reale);
      return false;
    }
    return true;
  }
  SalvaCopieParametri(reale);
  QString motivo;
  if (!platform::SalvaRigheTesto(reale, righe, &motivo)) {
    MostraErrore(QStringLiteral("Lo Scadenzario ") + ScadenzarioCorrente +
                 QStringLiteral(" non è stato salvato (") + motivo + QStringLiteral("): ") + reale);
    return false;
  }
  return true;
}

bool BloccaScadenzario() {
  return BloccaArchivio(PercorsoFileScadenze(), EtichettaBloccoScadenze);
}

void SbloccaScadenzario() {
  SbloccaArchivio(PercorsoFileScadenze());
}

void RiscriviTuttiScadenzari() {
  const QString corrente = ScadenzarioCorrente;
  const QString descrizione = DescrScadenzarioCorrente;
  CaricaScadenzari();
  for (const CodS& s : std::as_const(ElencoScadenzari)) {
    ImpostaScadenzario(s.Codice);
    DescrScadenzarioCorrente = s.Descr;
    if (!BloccaScadenzario()) continue;
    // A book that could not be read whole was reported by its load and stays as it is.
    if (CaricaScadenze()) SalvaScadenze();
    SbloccaScadenzario();
  }
  LiberaScadenze();
  LiberaScadenzari();
  ScadenzarioCorrente = corrente;
  DescrScadenzarioCorrente = descrizione;
}

void AzzeraStatoFileScadenze() {
  ElencoScadenzari.clear();
  ElencoScadenzari.squeeze();
  ElencoScadenze.clear();
  ElencoScadenze.squeeze();
  ElencoScadenzeDanneggiato = false;
}

}  // namespace qo
