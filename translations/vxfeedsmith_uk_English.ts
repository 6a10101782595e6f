<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="nl">
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../ui/aboutdialog.cpp" line="+65"/>
        <source>Feedsmith is een programma van Chronvale.</source>
        <translation>Feedsmith is a program by Chronvale.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>About Feedsmith</source>
        <translation>About Feedsmith</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Feedsmith versie:</source>
        <translation>Feedsmith version:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CreateXML</name>
    <message>
        <location filename="../documents/createxml.cpp" line="+185"/>
        <source>Er is geen folder opgegeven voor het aanmaken van XML</source>
        <translation>No folder has been given for creating the XML</translation>
    </message>
    <message>
        <location filename="../documents/createxml_events.cpp" line="+51"/>
        <source>created xml for</source>
        <translation>created xml for</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>created json for</source>
        <translation>created json for</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+4"/>
        <source>created xml</source>
        <translation>created xml</translation>
    </message>
    <message>
        <location line="-2"/>
        <location line="+4"/>
        <source>created json</source>
        <translation>created json</translation>
    </message>
    <message>
        <location filename="../documents/createxml_menu.cpp" line="+64"/>
        <location line="+2"/>
        <location filename="../documents/createxml_teampoints.cpp" line="+41"/>
        <location line="+2"/>
        <location filename="../documents/createxml_whatishappening.cpp" line="+30"/>
        <location line="+2"/>
        <source>created</source>
        <translation>created</translation>
    </message>
    <message>
        <location filename="../documents/sections/participations.cpp" line="+17"/>
        <location line="+2"/>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+2"/>
        <source>q</source>
        <translation>q</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qR</source>
        <translation>qR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qJ</source>
        <translation>qJ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>qD</source>
        <translation>qD</translation>
    </message>
</context>
<context>
    <name>FTP</name>
    <message>
        <location filename="../transfer/uploadmirror.cpp" line="+248"/>
        <source>Upload finished: %1</source>
        <translation>Upload finished: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Upload failed: %1</source>
        <translation>Upload failed: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connect to host finished: %1</source>
        <translation>Connect to host finished: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connect to host failed: %1</source>
        <translation>Connect to host failed: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Listing abandoned: %1</source>
        <translation>Listing abandoned: %1</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Uploaded OK</source>
        <translation>Uploaded OK</translation>
    </message>
</context>
<context>
    <name>FtpClient</name>
    <message>
        <location filename="../transfer/ftpclient.cpp" line="+954"/>
        <source>host key of %1 has changed, refused: the server shows %2, %3 holds another</source>
        <translation>host key of %1 has changed, refused: the server shows %2, %3 holds another</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>host key of %1 is unknown, refused: the server shows %2; accept it as host key or add it to %3</source>
        <translation>host key of %1 is unknown, refused: the server shows %2; accept it as host key or add it to %3</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../ui/mainwindow.cpp" line="+248"/>
        <location line="+864"/>
        <source>&amp;Restore</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <location line="-862"/>
        <location line="+863"/>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <location line="-757"/>
        <source>Er is geen directory opgegeven.
</source>
        <translation>No directory has been given.
</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Er is geen gebruikersnaam opgegeven.
</source>
        <translation>No user name has been given.
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Er is geen wachtwoord opgegeven.
</source>
        <translation>No password has been given.
</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Niet ingevuld</source>
        <translation>Missing information</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../ui/mainwindowui.cpp" line="+262"/>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+55"/>
        <location filename="../ui/mainwindowui.cpp" line="+1"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Documenten aanmaken</source>
        <translation>Creating documents</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Onderdelen geschreven: %1 van %2</source>
        <translation>Events written: %1 of %2</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Open folder</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>De map moet een volledig pad zijn: %1</source>
        <translation>The folder must be a full path: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is een bestand, geen map</source>
        <translation>%1 is a file, not a folder</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../ui/mainwindowui.cpp" line="+9"/>
        <source>De map waarin de bestanden komen; typ een volledig pad of kies er een</source>
        <translation>The folder the files go into; type a full path or choose one</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../ui/mainwindowui.cpp" line="-12"/>
        <source>Verberg details</source>
        <translation>Hide details</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../ui/mainwindowui.cpp" line="+1"/>
        <source>Toon details</source>
        <translation>Show details</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Webpagina uitgezet: zij leest de JSON-bestanden</source>
        <translation>Web page switched off: it reads the JSON files</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>JSON aangezet: de webpagina leest de JSON-bestanden</source>
        <translation>JSON switched on: the web page reads the JSON files</translation>
    </message>
    <message>
        <location line="+97"/>
        <location filename="../ui/mainwindowui.cpp" line="+15"/>
        <source>Afsluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ben je zeker dat je Feedsmith wilt afsluiten?</source>
        <translation>Are you sure you want to close Feedsmith?</translation>
    </message>
    <message>
        <location line="+304"/>
        <source>Meer servers (%1)...</source>
        <translation>More servers (%1)...</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>wacht op de start</source>
        <translation>waiting for Start</translation>
    </message>
    <message>
        <location filename="../ui/mainwindowui.cpp" line="-60"/>
        <source>Naar map:</source>
        <translation>To folder:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 1) Kies een directory voor het aanmaken van bestanden.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Step 1) Choose a directory in which to create the files.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Webpagina met live uitslagen (leest de JSON)</source>
        <translation>Web page with live results (reads the JSON)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 2) Geef een server op om de files naar te uploaden&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Step 2) Enter a server to upload the files to&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Adres:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Netwerkmap:</source>
        <translation>Remote folder:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gebruikersnaam:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+28"/>
        <location line="+4"/>
        <source>Wachtwoord:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>Alleen XML/JSON/fotofinish:</source>
        <translation>Only XML/JSON/photo finish:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gelijktijdige uploads:</source>
        <translation>Parallel uploads:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Versleuteld (TLS):</source>
        <translation>Encrypted (TLS):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CA-bestand:</source>
        <translation>CA file:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Certificaten om dat van de server mee te controleren; leeg: die van het systeem</source>
        <translation>Certificates to check the server&apos;s with; empty: the system&apos;s</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>upload enkel XML&apos;s en JSON&apos;s uit de root folder en alles in de folder met fotofinish afbeeldingen</source>
        <translation>upload only the XML and JSON files of the root folder and everything in the folder of photo-finish images</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Servers die dezelfde bestanden krijgen, elk met zijn eigen adres, login en status</source>
        <translation>Servers that receive the same files, each with its own address, login and status</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Stap 3) Geef aan welke wedstrijd u wilt aanmaken.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Step 3) Choose the competition to create the files for.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Met de hand</source>
        <translation>By hand</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Geef de databaseserver zelf op, als het netwerk het zoeken naar servers tegenhoudt</source>
        <translation>Enter the database server yourself, when the network blocks the search for servers</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Geen server gevonden: vink &quot;Met de hand&quot; aan</source>
        <translation>No server found: tick &quot;By hand&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De servers die op het netwerk antwoordden. Staat de jouwe er niet bij, controleer dan of ze aan staat en in hetzelfde netwerk zit, of vul ze met de hand in.</source>
        <translation>The servers that answered on the network. If yours is not listed, check that it is running and on the same network, or enter it by hand.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Poort:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gebruiker:</source>
        <translation>User:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Monitor:</source>
        <translation>Monitor:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De login waarmee het volgen van wijzigingen op dezelfde server inlogt</source>
        <translation>The login with which the change monitor logs in to the same server</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Competitie:</source>
        <translation>Competition:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Minimaliseren</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verberg het venster; publiceren gaat door</source>
        <translation>Hide the window; publishing goes on</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stop met publiceren en sluit het programma</source>
        <translation>Stop publishing and close the program</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Over</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Over Feedsmith</source>
        <translation>About Feedsmith</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Over Qt</source>
        <translation>About Qt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kies een map</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Console leegmaken</source>
        <translation>Clear the console</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start of stop het publiceren</source>
        <translation>Start or stop publishing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Taal</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.cpp" line="-689"/>
        <source>Er is geen server gekozen.
</source>
        <translation>No server has been chosen.
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Er is geen competitie gekozen.
</source>
        <translation>No competition has been chosen.
</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Publiceren gestart.</source>
        <translation>Publishing started.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Publiceren gestopt.</source>
        <translation>Publishing stopped.</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>De competities van %1 konden niet gelezen worden: %2</source>
        <translation>The competitions of %1 could not be read: %2</translation>
    </message>
    <message>
        <location line="-287"/>
        <source>Database gelezen: %1</source>
        <translation>Database read: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Laatste upload: %1</source>
        <translation>Last upload: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wachtende bestanden: %1</source>
        <translation>Files waiting: %1</translation>
    </message>
</context>
<context>
    <name>NetworkAccess</name>
    <message>
        <location filename="../transfer/ftpclient.cpp" line="-852"/>
        <source>No error</source>
        <translation>No error</translation>
    </message>
    <message>
        <location line="+654"/>
        <source>Download complete</source>
        <translation>Download complete</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <location filename="../output/outputfolder.cpp" line="+25"/>
        <source>%1 is a symbolic link: no photo-finish images are written through it</source>
        <translation>%1 is a symbolic link: no photo-finish images are written through it</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is not a folder: no photo-finish images are written</source>
        <translation>%1 is not a folder: no photo-finish images are written</translation>
    </message>
</context>
<context>
    <name>OutputFolderLock</name>
    <message>
        <location filename="../output/outputfolderlock.cpp" line="+86"/>
        <source>unreadable lock %1 taken over</source>
        <translation>unreadable lock %1 taken over</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>lock %1 of process %2, which no longer runs, taken over</source>
        <translation>lock %1 of process %2, which no longer runs, taken over</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>cannot lock output folder %1: %2 is not a regular file; remove it</source>
        <translation>cannot lock output folder %1: %2 is not a regular file; remove it</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>output folder %1 is already being published by %2 (process %3 on %4)</source>
        <translation>output folder %1 is already being published by %2 (process %3 on %4)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>cannot lock output folder %1</source>
        <translation>cannot lock output folder %1</translation>
    </message>
</context>
<context>
    <name>Publisher</name>
    <message>
        <location filename="../publishing/engine.cpp" line="+49"/>
        <source>cannot read competition %1: %2</source>
        <translation>cannot read competition %1: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>competition %1 does not exist in database %2</source>
        <translation>competition %1 does not exist in database %2</translation>
    </message>
    <message>
        <location filename="../publishing/publisher.cpp" line="+105"/>
        <source>no output folder given</source>
        <translation>no output folder given</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot create output folder %1</source>
        <translation>cannot create output folder %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot write into output folder %1</source>
        <translation>cannot write into output folder %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the web page needs the JSON documents</source>
        <translation>the web page needs the JSON documents</translation>
    </message>
    <message>
        <location filename="../publishing/engine.cpp" line="+17"/>
        <source>cannot connect to database %1 on %2:%3: %4</source>
        <translation>cannot connect to database %1 on %2:%3: %4</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>change monitor cannot log in as %1: %2</source>
        <translation>change monitor cannot log in as %1: %2</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>created web page</source>
        <translation>created web page</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cannot write the web page into %1</source>
        <translation>cannot write the web page into %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../session/databasesession.cpp" line="+27"/>
        <source>Connectie met de database verloren ...
Nieuwe poging in %1 seconden.</source>
        <translation>Connection to the database lost ...
New attempt in %1 seconds.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sluit het programma</source>
        <translation>Close the program</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>database connection lost: %1</source>
        <translation>database connection lost: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>database connection restored</source>
        <translation>database connection restored</translation>
    </message>
    <message>
        <location filename="../documents/sections/formatting.cpp" line="+41"/>
        <source>DIS</source>
        <translation>DIS</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+56"/>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <location line="-52"/>
        <location line="+54"/>
        <source>DNF</source>
        <translation>DNF</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>no reaction time</source>
        <translation>no reaction time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RUP</source>
        <translation>RUP</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DQ</source>
        <translation>DQ</translation>
    </message>
</context>
<context>
    <name>TargetsDialog</name>
    <message>
        <location filename="../ui/targetsdialog.cpp" line="+34"/>
        <source>Meer servers</source>
        <translation>More servers</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Elke server krijgt dezelfde bestanden als de server van het venster, elk op zijn eigen tempo.</source>
        <translation>Each server receives the same files as the window&apos;s server, each at its own pace.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Toevoegen</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Verwijderen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Letters, cijfers, &quot;-&quot; en &quot;_&quot;; de naam staat voor zijn regels in de console</source>
        <translation>Letters, digits, &quot;-&quot; and &quot;_&quot;; the name comes before its lines in the console</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>SFTP: inloggen met deze sleutel in plaats van het wachtwoord</source>
        <translation>SFTP: log in with this key instead of the password</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>SFTP: de bekende hostsleutels; leeg: het eigen bestand van het programma</source>
        <translation>SFTP: the known host keys; empty: the program&apos;s own file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SFTP: aanvaard de server met deze vingerafdruk (SHA256:...) en onthoud zijn sleutel</source>
        <translation>SFTP: accept the server with this fingerprint (SHA256:...) and remember its key</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Naam:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Sleutelbestand:</source>
        <translation>Key file:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wachtwoord van de sleutel:</source>
        <translation>Key passphrase:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bekende hosts:</source>
        <translation>Known hosts:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hostsleutel:</source>
        <translation>Host key:</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>(nieuw)</source>
        <translation>(new)</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Server %1: een naam bestaat uit letters, cijfers, &quot;-&quot; en &quot;_&quot;</source>
        <translation>Server %1: a name consists of letters, digits, &quot;-&quot; and &quot;_&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>De naam %1 is twee keer gegeven</source>
        <translation>The name %1 is given twice</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Server %1: er is geen adres opgegeven</source>
        <translation>Server %1: no address is given</translation>
    </message>
</context>
<context>
    <name>UpdateDatabaseContentThread</name>
    <message>
        <location filename="../changes/changemonitor.cpp" line="+195"/>
        <source>the change monitor&apos;s query failed</source>
        <translation>the change monitor&apos;s query failed</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>change monitor logged in again as %1</source>
        <translation>change monitor logged in again as %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>change monitor cannot log in as %1: %2</source>
        <translation>change monitor cannot log in as %1: %2</translation>
    </message>
</context>
<context>
    <name>XMLThread</name>
    <message>
        <location filename="../documents/generationdispatcher.cpp" line="+72"/>
        <source>cannot write %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>nothing written: reading the database failed (%1); trying again</source>
        <translation>nothing written: reading the database failed (%1); trying again</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>nothing written: competition %1 no longer exists</source>
        <translation>nothing written: competition %1 no longer exists</translation>
    </message>
</context>
</TS>
