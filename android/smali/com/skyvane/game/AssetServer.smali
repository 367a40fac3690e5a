# AssetServer: answers requests for https://appassets.androidplatform.net/... from the web build packaged in the
# APK's assets/site/ - a real https origin, as WebGL builds need (they cannot load from file://). The host is the
# one Android reserves for app assets, so it is never a real site.
.class final Lcom/skyvane/game/AssetServer;
.super Ljava/lang/Object;

# Whether the address is the game's own origin.
.method static isGame(Landroid/net/Uri;)Z
    .locals 2
    const-string v0, "https"
    invoke-virtual {p0}, Landroid/net/Uri;->getScheme()Ljava/lang/String;
    move-result-object v1
    invoke-virtual {v0, v1}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0
    if-eqz v0, :no
    const-string v0, "appassets.androidplatform.net"
    invoke-virtual {p0}, Landroid/net/Uri;->getHost()Ljava/lang/String;
    move-result-object v1
    invoke-virtual {v0, v1}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0
    :no
    return v0
.end method

# The packaged file for a request to the game's origin ("/" is index.html), a "not found" when there is none,
# and null - the WebView's own handling - for any other address. The app has no INTERNET permission, so that
# handling never reaches a network.
.method static answer(Landroid/content/res/AssetManager;Landroid/net/Uri;)Landroid/webkit/WebResourceResponse;
    .locals 4
    invoke-static {p1}, Lcom/skyvane/game/AssetServer;->isGame(Landroid/net/Uri;)Z
    move-result v0
    if-nez v0, :ours
    const/4 v0, 0x0
    return-object v0

    :ours
    invoke-virtual {p1}, Landroid/net/Uri;->getPath()Ljava/lang/String;
    move-result-object v0
    if-nez v0, :has_path
    const-string v0, "/"
    :has_path
    const-string v1, "/"
    invoke-virtual {v0, v1}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v1
    if-eqz v1, :named
    const-string v1, "index.html"
    invoke-virtual {v0, v1}, Ljava/lang/String;->concat(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    :named
    # Only files inside site/: a path that climbs out is not found.
    const-string v1, ".."
    invoke-virtual {v0, v1}, Ljava/lang/String;->contains(Ljava/lang/CharSequence;)Z
    move-result v1
    if-nez v1, :missing
    const-string v1, "site"
    invoke-virtual {v1, v0}, Ljava/lang/String;->concat(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v1
    :try_start
    invoke-virtual {p0, v1}, Landroid/content/res/AssetManager;->open(Ljava/lang/String;)Ljava/io/InputStream;
    move-result-object v1
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :missing

    invoke-static {v0}, Lcom/skyvane/game/AssetServer;->mimeType(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v2
    # Text is UTF-8; binary types have no encoding.
    const/4 v3, 0x0
    const-string v0, "text/"
    invoke-virtual {v2, v0}, Ljava/lang/String;->startsWith(Ljava/lang/String;)Z
    move-result v0
    if-nez v0, :text
    const-string v0, "json"
    invoke-virtual {v2, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v0
    if-eqz v0, :respond
    :text
    const-string v3, "utf-8"
    :respond
    new-instance v0, Landroid/webkit/WebResourceResponse;
    invoke-direct {v0, v2, v3, v1}, Landroid/webkit/WebResourceResponse;-><init>(Ljava/lang/String;Ljava/lang/String;Ljava/io/InputStream;)V
    return-object v0

    :missing
    # A response without data is the WebView's 404.
    new-instance v0, Landroid/webkit/WebResourceResponse;
    const/4 v1, 0x0
    invoke-direct {v0, v1, v1, v1}, Landroid/webkit/WebResourceResponse;-><init>(Ljava/lang/String;Ljava/lang/String;Ljava/io/InputStream;)V
    return-object v0
.end method

# The content type of each kind of file the web build has; application/wasm lets the page compile the program
# while it streams in.
.method static mimeType(Ljava/lang/String;)Ljava/lang/String;
    .locals 2
    const-string v0, ".html"
    const-string v1, "text/html"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v0
    if-nez v0, :found
    const-string v0, ".js"
    const-string v1, "text/javascript"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v0
    if-nez v0, :found
    const-string v0, ".wasm"
    const-string v1, "application/wasm"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v0
    if-nez v0, :found
    const-string v0, ".css"
    const-string v1, "text/css"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v0
    if-nez v0, :found
    const-string v0, ".json"
    const-string v1, "application/json"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v0
    if-nez v0, :found
    const-string v0, ".webmanifest"
    const-string v1, "application/manifest+json"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v0
    if-nez v0, :found
    const-string v0, ".png"
    const-string v1, "image/png"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v0
    if-nez v0, :found
    const-string v0, ".svg"
    const-string v1, "image/svg+xml"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v0
    if-nez v0, :found
    const-string v0, ".txt"
    const-string v1, "text/plain"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v0
    if-nez v0, :found
    # game.data and anything else: bytes.
    const-string v1, "application/octet-stream"
    :found
    return-object v1
.end method
