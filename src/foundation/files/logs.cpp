#include "foundation/files/logs.h"

#include "foundation/dates/dates.h"
#include "foundation/dates/times_and_durations.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <array>

namespace qo {

QString UltimaDataOraLog;
bool TracciaAvvioAttiva = true;
QDateTime InizioTracciaAvvio;
QDateTime UltimoTempoDebug;

namespace {

OrologioLog& OrologioDelLog() {
  static OrologioLog orologio;
  return orologio;
}

// The start trace's file, kept open from one line to the next while the trace runs.
platform::FileAccodamento& FileTraccia() {
  static platform::FileAccodamento file;
  return file;
}

// The ten module buffers; index 0 is unused.
std::array<QString, NumeroTipiLog + 1>& Buffers() {
  static std::array<QString, NumeroTipiLog + 1> buffers;
  return buffers;
}

int IndiceBuffer(int tipo) {
  return (tipo >= 1 && tipo <= NumeroTipiLog) ? tipo : LogGenerale;
}

// Appends the lines (each ended by CR LF) to a log file, creating it when missing. A
// file without a folder (the program folders not set yet) is not written, so that no
// log ever lands in whatever folder the process happens to run in. Failures are
// swallowed: the caller's pending I/O result stays as it was.
// With aperto, the lines go through that file kept open (the start trace's).
bool AccodaRighe(const QString& percorso, const QStringList& righe,
                 platform::FileAccodamento* aperto = nullptr) {
  if (percorso.isEmpty() || QDir::isRelativePath(percorso)) return false;
  const ConservaRisultatoIO conserva;
  // A log says what happened, an act undone included: never undone with it.
  const platform::ModificheNonOsservate fuoriAtto;
  QByteArray dati;
  for (const QString& riga : righe) {
    dati += platform::AWindows1252(riga);
    dati += "\r\n";
  }
  return aperto != nullptr ? aperto->Accoda(percorso, dati) : platform::AccodaAFile(percorso, dati);
}

// One module-log line: characters below 32 removed, "|" (the field terminator of the
// buffers) turned into a blank, cut at the length of a log line.
QString RigaModulo(const QString& testo) {
  QString riga = DataOraUtenteLog() + testo;
  QString pulita;
  pulita.reserve(riga.size());
  for (const QChar c : riga) {
    if (c.unicode() < 32) continue;
    pulita += (c == QLatin1Char('|')) ? QChar(QLatin1Char(' ')) : c;
  }
  return pulita.left(LunghezzaMassimaRigaLog);
}

QString ParteNomeModulo(int tipo) {
  switch (tipo) {
    case 1:
      return QStringLiteral("Anag");
    case 2:
      return QStringLiteral("Vend");
    case 3:
      return QStringLiteral("EstC");
    case 4:
      return QStringLiteral("PnMg");
    case 5:
      return QStringLiteral("PnCn");
    case 6:
      return QStringLiteral("Scad");
    case 7:
      return QStringLiteral("RtzM");
    case 8:
      return QStringLiteral("QtAt");
    case 10:
      return QStringLiteral("Ecom");
    default:
      return QStringLiteral("OpzS");
  }
}

}  // namespace

void ImpostaOrologioLog(OrologioLog orologio) {
  OrologioDelLog() = std::move(orologio);
}

void AzzeraStatoLog() {
  UltimaDataOraLog = {};
  TracciaAvvioAttiva = true;
  InizioTracciaAvvio = {};
  UltimoTempoDebug = {};
  OrologioDelLog() = {};
  FileTraccia().Chiudi();
  Buffers().fill(QString());
}

QDateTime OraLog() {
  return OrologioDelLog() ? OrologioDelLog()() : OraLocaleSistema();
}

QString TimbroLog(const QDateTime& quando) {
  // "dd/MM/yyyy HH:mm:ss zzz" put together from the fields: a line is stamped for every read
  // the start trace follows, and the locale's general formatter costs more than the line.
  if (!quando.isValid()) return quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss zzz"));
  const QDate g = quando.date();
  const QTime o = quando.time();
  const int anno = g.year();
  if (anno < 0 || anno > 9999) return quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss zzz"));
  char t[24];
  const auto due = [&t](int i, int v) {
    t[i] = char('0' + v / 10);
    t[i + 1] = char('0' + v % 10);
  };
  due(0, g.day());
  t[2] = '/';
  due(3, g.month());
  t[5] = '/';
  due(6, anno / 100);
  due(8, anno % 100);
  t[10] = ' ';
  due(11, o.hour());
  t[13] = ':';
  due(14, o.minute());
  t[16] = ':';
  due(17, o.second());
  t[19] = ' ';
  t[20] = char('0' + o.msec() / 100);
  due(21, o.msec() % 100);
  return QString::fromLatin1(t, 23);
}

namespace {

// AccodaRigaLog with the moment of the stamp given by the caller (and the file kept open to
// write through, for the start trace).
void AccodaRigaLogAlle(const QDateTime& quando, const QString& testo, const QString& percorso,
                       quint8 conStampa, platform::FileAccodamento* aperto = nullptr) {
  const QString timbro = TimbroLog(quando);
  UltimaDataOraLog = timbro;
  QString riga = conStampa ? timbro + QStringLiteral(" - ") + testo : testo;
  QStringList righe{riga.left(LunghezzaMassimaRigaLog)};
  if (testo.startsWith(QLatin1Char('#'))) righe << QString();
  AccodaRighe(percorso, righe, aperto);
}

}  // namespace

void AccodaRigaLog(const QString& testo, const QString& percorso, quint8 conStampa) {
  AccodaRigaLogAlle(OraLog(), testo, percorso, conStampa);
}

void ScriviErroreDebug(const QString& testo, qint64 numero) {
  const QString numeroTesto = numero == 0 ? QString() : QString::number(numero);
  AccodaRigaLog(testo + QStringLiteral(" = ") + numeroTesto, PercorsoFileSys(FileErrDebug), 1);
}

void ScriviDebugMess(const QString& testo) {
  AccodaRigaLog(testo, PercorsoFileSys(FileDebugMess), 1);
  ErroreTradotto(testo);
}

void LogTempiDebug(const QString& testo) {
  const QDateTime adesso = OraLog();
  const double secondi =
      UltimoTempoDebug.isValid() ? UltimoTempoDebug.msecsTo(adesso) / 1000.0 : 0.0;
  QString secondiTesto;
  FormattaNumero(30, false, secondiTesto, secondi);
  AccodaRigaLog(secondiTesto + QStringLiteral(" - ") + testo, PercorsoFileSys(FileErrDebug3), 1);
  UltimoTempoDebug = adesso;
}

QString PercorsoErrArch() {
  return PercorsoFileTmp(FileErrArch);
}

void LogErrArch(const QString& testo) {
  AccodaRigaLog(testo, PercorsoErrArch(), 0);
  LogTempiDebug(testo);
}

QString PercorsoListaErrori() {
  return PercorsoFileSys(FileListaErrori);
}

QString PercorsoListaErroriRete() {
  return PercorsoArchivi(FileListaErroriRete);
}

void ScriviListaErrori(const QString& testoErrore) {
  AccodaRigaLog(testoErrore, PercorsoListaErrori(), 1);
  if (ModoRete) {
    AccodaRigaLog(testoErrore + QStringLiteral(" >>> [Utente ") + QString::number(NumPostazione) +
                      QLatin1Char(' ') + NomeUtentePostazione + QLatin1Char(']'),
                  PercorsoListaErroriRete(), 1);
  }
}

QString PercorsoTracciaAvvio() {
  return PercorsoFileProgramma(FileTracciaAvvio);
}

void TracciaAvvio(const QString& testo) {
  if (!TracciaAvvioAttiva) return;
  // The clock is read once for the line: its stamp and the three-minute check are the same
  // moment.
  const QDateTime adesso = OraLog();
  const QString percorso = PercorsoTracciaAvvio();
  if (InizioTracciaAvvio.isValid()) {
    // The trace covers the first three minutes of the run; this line is still written.
    if (qAbs(InizioTracciaAvvio.msecsTo(adesso)) >= 180 * 1000) TracciaAvvioAttiva = false;
  } else {
    InizioTracciaAvvio = adesso;
    FileTraccia().Chiudi();
    const ConservaRisultatoIO conserva;
    CancellaFileSeEsiste(percorso);
  }
  // The file stays open for the next line (each line reaches the system before the read it
  // traces goes on), and is let go with the trace's last line.
  AccodaRigaLogAlle(adesso, testo, percorso, 1, &FileTraccia());
  if (!TracciaAvvioAttiva) FileTraccia().Chiudi();
}

void TracciaLettura(const QString& etichetta, bool esito) {
  if (!TracciaAvvioAttiva) return;
  TracciaAvvio(esito ? etichetta : etichetta + QStringLiteral(" <<< Ok3=false <<<"));
}

void TracciaVuota(const QString&) {}

QString TagPostazione() {
  if (GestioneUtentiAttiva && TestoNonVuoto(NomeUtenteAttivo)) return NomeUtenteAttivo;
  if (ModoRete && TestoNonVuoto(NomeUtentePostazione)) return NomeUtentePostazione;
  return QStringLiteral("P.") + QString::number(NumPostazione);
}

QString TagUtenteLog() {
  const QString chi = (GestioneUtentiAttiva && TestoNonVuoto(NomeUtenteAttivo)) ? NomeUtenteAttivo
                                                                                : TagPostazione();
  return QStringLiteral(" - [") + chi + QStringLiteral("] ");
}

QString DataOraUtenteLog() {
  return OraLog().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" -> ") +
         TagUtenteLog();
}

void AccodaRigaBufferLog(QString& buffer, const QString& testo) {
  buffer += RigaModulo(testo);
  buffer += QLatin1Char('|');
}

QString LeggiBufferLog(int tipo) {
  return Buffers()[IndiceBuffer(tipo)];
}

void ImpostaBufferLog(int tipo, const QString& testo) {
  Buffers()[IndiceBuffer(tipo)] = testo;
}

void ScriviBufferSuFile(const QString& percorso, QString& buffer) {
  if (buffer.isEmpty()) return;
  QStringList righe = buffer.split(QLatin1Char('|'));
  if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
  // When the file cannot be written the buffer is kept for the next flush.
  if (AccodaRighe(percorso, righe)) buffer.clear();
}

void SalvaBufferLog(int tipo, QString& buffer) {
  ScriviBufferSuFile(PercorsoFileModulo(tipo), buffer);
}

void ScriviLog(int tipo, const QString& testo, int codice) {
  QString buffer = LeggiBufferLog(tipo);
  AccodaRigaBufferLog(buffer, testo);
  if (buffer.size() > LimiteBufferLog) SalvaBufferLog(tipo, buffer);
  ImpostaBufferLog(tipo, buffer);
  if (codice > 0) ScriviLogGenerale(testo, codice);
}

void ScriviLogGenerale(const QString& testo, int codice) {
  if (testo.isEmpty()) return;
  QString buffer = LeggiBufferLog(LogGenerale);
  AccodaRigaBufferLog(buffer, QStringLiteral("<%1> ").arg(codice, 3, 10, QLatin1Char('0')) + testo);
  if (buffer.size() > LimiteBufferLog) SalvaBufferLog(LogGenerale, buffer);
  ImpostaBufferLog(LogGenerale, buffer);
}

void ScriviLogSuFile(int tipo, const QString& nomeFile, const QString& testo, int codice) {
  ScriviLog(tipo, testo, codice);
  AccodaRighe(PercorsoArchivi(nomeFile), {RigaModulo(testo)});
}

void SalvaTuttiLog() {
  for (const int tipo : {1, 2, 3, 4, 5, 6, 7, 8, 10, 9}) {
    QString buffer = LeggiBufferLog(tipo);
    SalvaBufferLog(tipo, buffer);
    ImpostaBufferLog(tipo, buffer);
  }
}

QString NomeFileModulo(int tipo, bool annoLavoro) {
  const int indice = IndiceBuffer(tipo);
  QString parte = ParteNomeModulo(indice);
  if (indice == LogGenerale) {
    const int anno = annoLavoro ? AnnoLavoro : OraLog().date().year();
    parte += QStringLiteral("%1").arg(anno, 4, 10, QLatin1Char('0'));
  }
  return SoloStampabili(NomeProdotto + VersioneProdotto) + QLatin1Char('_') + parte +
         QStringLiteral(".dat");
}

QString PercorsoFileModulo(int tipo, bool annoLavoro) {
  return PercorsoArchivi(NomeFileModulo(tipo, annoLavoro));
}

}  // namespace qo
